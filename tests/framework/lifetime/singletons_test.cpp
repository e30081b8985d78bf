/*
 * Checks who owns the one instance of a class and when it is replaced, for a plain singleton and
 * two kinds of component singleton, and then how a pool reuses objects. The component kinds differ
 * when a second one wakes: one keeps the first and destroys the newcomer's node, the other makes
 * the newcomer the instance. The counters in the small classes record which hooks ran.
 */
#include "framework/lifetime/lumo_singleton.h"
#include "framework/lifetime/reused_pool.h"
#include "framework/lifetime/singleton.h"
#include "framework/lifetime/volatile_lumo_singleton.h"

#include "engine/assets/fields.h"
#include "support/stage.h"

namespace {

class Registry : public Singleton<Registry> {
public:
    int value = 0;

private:
    // The base creates the object, so it needs access to the private constructor.
    friend Singleton;
    Registry() = default;
};

TEST(SingletonTest, ThePrivateConstructorRunsOnceOnFirstUse) {
    Registry::Instance().value = 7;
    EXPECT_EQ(Registry::Instance().value, 7);
    EXPECT_EQ(&Registry::Instance(), &Registry::Instance());
}

class Vibrator final : public LumoSingleton<Vibrator> {
public:
    int awakenings = 0;
    // Shared by all instances, so a wake is still counted after its component has been destroyed.
    static inline int allAwakenings = 0;

private:
    void OnAwake() override {
        ++awakenings;
        ++allAwakenings;
    }
};

class Speaker final : public VolatileLumoSingleton<Speaker> {
public:
    static inline int destroyed = 0;

private:
    void OnDestroyed() override { ++destroyed; }
};

class SingletonComponentTest : public support::Stage {
protected:
    // Templates refer to components by name, so both classes must be registered before build() can
    // create them.
    SingletonComponentTest() { engine::registerComponents<Vibrator, Speaker>(); }
};

TEST_F(SingletonComponentTest, InstanceMakesANodeNamedAfterTheClassOnce) {
    Vibrator& made = Vibrator::Instance();
    EXPECT_EQ(made.node().name(), "_Vibrator");
    EXPECT_EQ(made.awakenings, 1);
    EXPECT_EQ(&Vibrator::Instance(), &made);
    // The second call to Instance added no further node.
    EXPECT_EQ(engine::scene::topNodes().size(), 1u);
}

TEST_F(SingletonComponentTest, InstancePrefersTheOneInTheSceneAndASecondDestroysItsNodeAsItWakes) {
    EXPECT_EQ(Vibrator::Instance_noneCreate(), nullptr);
    engine::Node& first = build(R"({"name": "Phone", "components": {"Vibrator": {}}})");
    EXPECT_EQ(&Vibrator::Instance(), first.get<Vibrator>());

    // In a template, beside a node that wakes as usual.
    const engine::Ref<engine::Node> rig = &build(R"({"name": "Rig", "children": [
        {"name": "Spare", "components": {"Vibrator": {}}, "children": [{"name": "Below"}]},
        {"name": "Sibling"}]})");
    EXPECT_EQ(rig->find("Spare"), nullptr) << "gone at once, node and all";
    EXPECT_NE(rig->find("Sibling"), nullptr);
    EXPECT_EQ(Vibrator::allAwakenings, 1) << "the spare's wake went no further";
    EXPECT_EQ(&Vibrator::Instance(), first.get<Vibrator>());
    runFrames(1);
    // The rig itself survives the following frame; just the spare's node and what hung below it
    // were removed.
    EXPECT_TRUE(rig);

    first.destroyNow();
    EXPECT_EQ(Vibrator::Instance().node().name(), "_Vibrator") << "the next use makes one again";
}

TEST_F(SingletonComponentTest, AVolatileSingletonIsTheLastToWakeAndForgottenWhenDestroyed) {
    engine::Node& first = build(R"({"name": "A", "components": {"Speaker": {}}})");
    engine::Node& second = build(R"({"name": "B", "components": {"Speaker": {}}})");
    EXPECT_EQ(Speaker::Instance_noneCreate(), second.get<Speaker>());
    second.destroyNow();
    // The first speaker is still alive, but the role does not fall back to it.
    EXPECT_EQ(Speaker::Instance_noneCreate(), nullptr);
    EXPECT_EQ(Speaker::destroyed, 1);
    EXPECT_NE(first.get<Speaker>(), nullptr) << "the first lives on, no longer the instance";
}

TEST_F(SingletonComponentTest, AVolatileSingletonDestroyedDuringShutDownIsNotTold) {
    engine::Node& node = build(R"({"name": "A", "components": {"Speaker": {}}})");
    host.send({.kind = engine::HostEvent::Kind::Quit});
    // The frame lets the engine take in the quit event before the node is destroyed. The instance
    // is then forgotten as usual, but OnDestroyed is not called.
    runFrames(1);
    node.destroyNow();
    EXPECT_EQ(Speaker::Instance_noneCreate(), nullptr);
    EXPECT_EQ(Speaker::destroyed, 0);
}

struct Arrow final : IReusedObj {
    void Reset() override { ++resets; }
    int resets = 0;
    int id = 0;
};

TEST(ReusedPoolTest, NewGivesAFreshObjectOrTheLastStoredOneReset) {
    ReusedPool<Arrow> pool(4);
    std::unique_ptr<Arrow> fresh = pool.New();
    EXPECT_EQ(fresh->resets, 0);

    fresh->id = 1;
    auto other = std::make_unique<Arrow>();
    other->id = 2;
    pool.Store(std::move(fresh));
    pool.Store(std::move(other));
    // A null is ignored, so the count stays at 2 and New cannot hand one out.
    pool.Store(nullptr);
    EXPECT_EQ(pool.Count(), 2u);

    const std::unique_ptr<Arrow> reused = pool.New();
    // The last one stored comes out first, and Reset leaves `id` alone, which is how the object
    // can be recognised.
    EXPECT_EQ(reused->id, 2);
    EXPECT_EQ(reused->resets, 1);
    EXPECT_EQ(pool.Count(), 1u);
}

TEST(ReusedPoolTest, AutoResizeTrimsOnlyAtTwiceTheBufferSize) {
    struct Case {
        int stored;
        std::size_t left;
    };
    // With a buffer size of 4 the limit is 8: at 8 or 9 the pool shrinks to 4, while 7 stays
    // untouched.
    for (const Case& fill : {Case{8, 4}, Case{7, 7}, Case{9, 4}}) {
        ReusedPool<Arrow> pool(4);
        for (int i = 0; i < fill.stored; ++i)
            pool.Store(std::make_unique<Arrow>());
        pool.AutoResize();
        EXPECT_EQ(pool.Count(), fill.left) << fill.stored;
    }
}

} // namespace
