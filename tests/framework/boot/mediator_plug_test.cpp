/*
 * Ties a mediator's registration to the life of a screen node. Building a node with a MediatorPlug
 * puts the mediator class defined for its kind into the facade, and destroying the node takes it
 * out again. The tests send "ready" through the facade and read from a static list which view
 * heard it. The last test works on a BasicObjcetManager by itself.
 */
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/mediator_manager.h"
#include "framework/boot/mediator_plug.h"
#include "support/stage.h"

namespace {

/// Remembers what it heard, in a list that outlives it.
class EarMediator final : public engine::mvc::Mediator {
public:
    EarMediator(std::string name, engine::Ref<engine::Node> view)
        : Mediator(std::move(name), std::move(view)) {}

    std::vector<std::string_view> ListNotificationInterests() const override { return {"ready"}; }
    void HandleNotification(const engine::mvc::Notification&) override { heard.push_back(view()->name()); }

    static inline std::vector<std::string> heard;
};

class MediatorPlugTest : public support::Stage {
protected:
    MediatorPlugTest() {
        // Both calls must come before screen(), whose JSON gives the component and its kind as
        // text.
        engine::registerComponents<MediatorPlug>();
        MediatorPlug::define<EarMediator>(MediatorEnum::Game);
        Core::defaultRun();
    }

    engine::Node& screen(const std::string& name) {
        return build(R"({"name": ")" + name +
                     R"(", "components": {"MediatorPlug": {"mediatorEnum": "Game"}}})");
    }

    KilnFacade& facade = KilnFacade::Instance();
};

TEST_F(MediatorPlugTest, AScreensMediatorIsThereUnderItsClassNameForAsLongAsTheScreen) {
    engine::Node& lobby = screen("GameRoot");
    EXPECT_EQ(lobby.require<MediatorPlug>().Name(), "EarMediator");
    EXPECT_EQ(lobby.require<MediatorPlug>().getEntityType(), EntityType::Entity_MediatorPlug);
    ASSERT_TRUE(facade.FindMediator("EarMediator"));
    EXPECT_EQ(facade.FindMediator("EarMediator")->view().get(), &lobby);
    facade.SendNotification("ready");
    EXPECT_THAT(EarMediator::heard, testing::ElementsAre("GameRoot"));

    lobby.destroy();
    runFrames();
    EXPECT_FALSE(facade.FindMediator("EarMediator"));
    // signOut() returns false for a key that is not there, so this shows the entry had already
    // been taken out.
    EXPECT_FALSE(Core::MediatorMgr->signOut("EarMediator")) << "gone from the register too";
}

TEST_F(MediatorPlugTest, OfTwoScreensOfOneKindTheLaterWinsAndEitherGoingTakesTheName) {
    screen("first");
    engine::Node& second = screen("second");
    facade.SendNotification("ready");
    EXPECT_THAT(EarMediator::heard, testing::ElementsAre("second"));

    // Both screens use the key "EarMediator", so removing it by name leaves no mediator at all,
    // although "first" still stands.
    second.destroy();
    runFrames();
    EXPECT_FALSE(facade.FindMediator("EarMediator"));
    EXPECT_FALSE(Core::MediatorMgr->signOut("EarMediator"));
}

TEST_F(MediatorPlugTest, APlugWithNoClassBehindItFailsNamingItsKind) {
    EXPECT_THROW(MediatorPlug().MediatorType(), std::logic_error) << "Anonymous is not defined here";
}

TEST(MediatorManagerTest, SigningInReplacesAndSaysWhetherTheKeyWasNew) {
    BasicObjcetManager<std::string, int> names;
    EXPECT_TRUE(names.signIn("SplashMediator", 1));
    EXPECT_FALSE(names.signIn("SplashMediator", 2));
    // One signOut() is enough after two signIn() calls, since a key holds a single entry.
    EXPECT_TRUE(names.signOut("SplashMediator"));
    EXPECT_FALSE(names.signOut("SplashMediator"));
    EXPECT_FALSE(names.signOut("GameMediator"));
}

} // namespace
