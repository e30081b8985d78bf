/*
 * Checks the order in which components wake, start, update, sleep and are destroyed, and what a
 * Ref says of them afterwards. Probes add a line to a shared list in each callback, and take()
 * hands that list over and empties it, so each check sees only what happened since the last
 * take(). Changes to the tree act inside the call that makes them, while start and update need a
 * frame to run. The last tests send pause, resume and quit through the host and read the frame
 * timing.
 */
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "probe.h"
#include "support/stage.h"

#include <chrono>

using engine::Node;
using probe::Probe;
using probe::take;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// Takes this much real time in each update, as heavy game logic would.
class SlowLogic final : public engine::Component {
public:
    static constexpr double seconds = 0.004;
    void update() override {
        // Spins on the steady clock, since the frame timing that this is meant to show up in
        // counts real time, not the host's clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

class WakingTest : public support::Stage {
protected:
    // The label is set after add() returns. On an active node the probe has woken by then, so its
    // awake and enable lines carry an empty label; tests that build on active nodes therefore call
    // take() before their first check. On a template or an inactive node nothing wakes yet, and
    // every line has its label.
    static Probe& addProbe(Node& node, std::string label) {
        auto& added = node.add<Probe>();
        added.label = std::move(label);
        return added;
    }
};

TEST_F(WakingTest, ATemplateWakesWholeAndParentsFirstInsideInstantiateAndStartsBeforeItsFirstUpdate) {
    // A node built directly, not through Node::create(), is a template outside the scene. Its
    // probes can be set up at leisure, and instantiate() copies their fields.
    Node rig("Rig");
    addProbe(rig, "rig");
    Node& bow = rig.addChild("Bow");
    addProbe(bow, "bow");
    addProbe(bow.addChild("String"), "string");
    EXPECT_THAT(take(), IsEmpty()) << "a template never wakes";

    Node& copy = engine::instantiate(rig);
    // The labels show that every field was set before anything woke.
    EXPECT_THAT(take(), ElementsAre("awake rig", "enable rig", "awake bow", "enable bow", "awake string",
                                    "enable string"));
    EXPECT_TRUE(copy.isActive());

    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start rig", "start bow", "start string", "update rig", "update bow",
                                    "update string"));
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("update rig", "update bow", "update string"));
}

TEST_F(WakingTest, AnInactiveNodeWakesAtItsFirstActivationAndADisabledComponentWakesWithoutEnabling) {
    Node& top = Node::create("Top");
    Node& hidden = top.addChild("Hidden");
    // Switched off before the probes are added, or they would wake inside add().
    hidden.setActive(false);
    addProbe(hidden, "on");
    addProbe(hidden, "off").setEnabled(false);
    runFrames(2);
    EXPECT_THAT(take(), IsEmpty());

    hidden.setActive(true);
    EXPECT_THAT(take(), ElementsAre("awake on", "enable on", "awake off"));
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start on", "update on"));

    // The parent's switch disables the child's enabled probe but leaves the child's own flag
    // alone, so switching the parent on again is enough to bring the probe back.
    top.setActive(false);
    EXPECT_FALSE(hidden.isActive());
    EXPECT_TRUE(hidden.isActiveSelf());
    top.setActive(true);
    hidden.require<Probe>().setEnabled(false);
    hidden.getAll<Probe>()[1]->setEnabled(true);
    // "on" has had its start and would not get a second one; "off" gets its start only now, in the
    // first frame in which it is enabled.
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("disable on", "enable on", "disable on", "enable off", "start off",
                                    "update off"));
}

TEST_F(WakingTest, AComponentAddedToAnActiveNodeWakesInsideAdd) {
    Node& node = Node::create("Solo");
    node.add<Probe>();
    EXPECT_THAT(take(), ElementsAre("awake ", "enable "));
}

TEST_F(WakingTest, AnExceptionEndsOnlyTheCallbackThatThrewAndNamesItsComponent) {
    Node faulty("Faulty");
    addProbe(faulty, "thrower").throwIn = "awake";
    addProbe(faulty, "sound");
    Node other("Other");
    addProbe(other, "updater").throwIn = "update";
    Probe& thrower = engine::instantiate(faulty).require<Probe>();
    Probe& updater = engine::instantiate(other).require<Probe>();
    // The probe that threw in awake is still enabled, and its neighbour on the same node still
    // wakes.
    EXPECT_THAT(take(), ElementsAre("awake thrower", "enable thrower", "awake sound", "enable sound",
                                    "awake updater", "enable updater"));
    const auto errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Probe on \"Faulty\""));

    runFrames(2);
    // A failed awake does not keep the component from its updates.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(updater.updates, 2) << "the update that threw runs again in the next frame";
    const auto later = log.takeErrors();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_THAT(later[1], HasSubstr("Probe on \"Other\""));
}

TEST_F(WakingTest, DestroyWaitsForTheEndOfTheFrameAndDestroyNowActsAtOnce) {
    Node& later = Node::create("Later");
    addProbe(later, "later");
    Node& now = Node::create("Now");
    addProbe(now.addChild("Child"), "child");
    const engine::Ref<Node> laterRef(later);
    const engine::Ref<Probe> childProbe(now.find("Child")->require<Probe>());
    // Drops the lines from waking, which came before the labels were set.
    take();

    later.destroy();
    EXPECT_TRUE(laterRef);
    now.destroyNow();
    EXPECT_THAT(take(), ElementsAre("disable child", "destroy child"));
    EXPECT_FALSE(childProbe);
    // A Ref to something destroyed throws when it is followed, where a plain pointer would dangle.
    // get() is the way to ask without an exception, and returns null.
    EXPECT_THROW(static_cast<void>(childProbe->label), std::logic_error);

    // The node marked for destruction still lives through this whole frame, so its probe gets its
    // start and one update before it goes.
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start later", "update later", "disable later", "destroy later"));
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(laterRef.get(), nullptr);
    EXPECT_THROW(*laterRef, std::logic_error);
    EXPECT_THAT(engine::scene::topNodes(), IsEmpty());
}

/// Takes itself out of the scene from inside its own update, as a button's click loads the next screen, and
/// notes what it finds when that call returns.
class Leaver final : public engine::Component {
public:
    ~Leaver() override { ++freed; }

    std::function<void(Leaver&)> leave;
    inline static int freed = 0;
    // Static, as are the other notes, because the component is gone by the time the test reads
    // them. The first values, -1 and true, would fail the checks if no update had left its notes.
    inline static int freedWhenBack = -1;
    inline static bool refWhenBack = true;
    inline static std::vector<std::string> heardWhenBack;

protected:
    void update() override {
        if (!leave)
            return;
        // Taken before leaving, to learn whether a Ref turns false while the object's memory is
        // still held.
        const engine::Ref<Leaver> self(this);
        take();
        leave(*this);
        // Read right after the call returns: a count of 0 means that the destructor has not run
        // yet, although the component is already destroyed for everyone else.
        freedWhenBack = freed;
        refWhenBack = static_cast<bool>(self);
        heardWhenBack = take();
        leave = nullptr; // Touches its own memory after it has left.
    }
};

TEST_F(WakingTest, AComponentThatDestroysItselfInItsCallbackIsFreedOnlyAfterItReturns) {
    addScene("Next", R"({"children": [{"name": "screen"}]})");
    const std::vector<std::pair<std::string, std::function<void(Leaver&)>>> ways{
        {"its node at once", [](Leaver& leaver) { leaver.node().destroyNow(); }},
        {"itself at once", [](Leaver& leaver) { leaver.destroyNow(); }},
        {"the next scene", [](Leaver&) { ASSERT_TRUE(engine::scene::load("Next")); }},
    };
    for (const auto& [way, leave] : ways) {
        Node& node = Node::create("Button");
        Leaver& leaver = node.add<Leaver>();
        addProbe(node, "button");
        runFrames(1);
        // Set only after a first frame, in which update finds no way to leave and returns. The
        // start line is thus out of the way before the notes are taken.
        leaver.leave = leave;
        // Reset in each round, since the destructors of earlier rounds have counted too.
        Leaver::freed = 0;

        runFrames(1);
        EXPECT_EQ(Leaver::freedWhenBack, 0) << way;
        EXPECT_FALSE(Leaver::refWhenBack) << way << ": a Ref tests false at once";
        // A component that destroys only itself leaves its node and the button's probe standing,
        // so there is nothing to hear from the probe.
        if (way != "itself at once") {
            EXPECT_THAT(Leaver::heardWhenBack, ElementsAre("disable button", "destroy button")) << way;
        }
        EXPECT_EQ(Leaver::freed, 1) << way << ": freed by the end of the frame";
        // Clears what the round left over, such as the button's node or the loaded "screen", so
        // that the next way starts from an empty scene.
        for (Node* left : engine::scene::topNodes())
            left->destroyNow();
    }
}

/// The one of its kind, as the game's services are: a second one destroys its own node as it wakes.
class OnlyOne final : public engine::Component {
public:
    inline static engine::Ref<OnlyOne> instance;

protected:
    void awake() override {
        // A Ref whose component has been destroyed tests false, so a new one can take the place of
        // one that is gone.
        if (instance && instance.get() != this) {
            node().destroyNow();
            // Without this return the component would go on to name itself as the instance after
            // destroying its own node.
            return;
        }
        instance = this;
    }
};

TEST_F(WakingTest, ASecondOfAKindThatDestroysItsNodeWhileWakingStopsOnlyThatNodesWaking) {
    Node& first = Node::create("First");
    first.add<OnlyOne>();
    Node rig("Rig");
    rig.addChild("Second").add<OnlyOne>();
    addProbe(rig.find("Second")->addChild("Below"), "below");
    addProbe(rig.addChild("Sibling"), "sibling");

    Node& copy = engine::instantiate(rig);
    // "Below" is missing because its parent's node was destroyed before the waking got down to it,
    // while the sibling of that node wakes as usual.
    EXPECT_THAT(take(), ElementsAre("awake sibling", "enable sibling"));
    EXPECT_EQ(copy.find("Second"), nullptr);
    EXPECT_EQ(OnlyOne::instance.get(), first.get<OnlyOne>());
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start sibling", "update sibling"));
}

TEST_F(WakingTest, OnlyAComponentThatWokeHearsOnDestroy) {
    Node& node = Node::create("Node");
    Node& asleep = node.addChild("Asleep");
    // Inactive before its probe is added, so that the probe never wakes and its end is not
    // announced.
    asleep.setActive(false);
    addProbe(asleep, "asleep");
    Probe& awake = addProbe(node, "awake");
    take();
    awake.destroyNow();
    EXPECT_EQ(node.get<Probe>(), nullptr);
    node.destroyNow();
    EXPECT_THAT(take(), ElementsAre("disable awake", "destroy awake"));
}

TEST_F(WakingTest, ANodeDestroyedAfterSecondsGoesAtTheEndOfTheFrameThatReachesThem) {
    const engine::Ref<Node> node(Node::create("Timed"));
    node->destroy(0.5f);
    runSeconds(0.45f);
    EXPECT_TRUE(node);
    runSeconds(0.1f);
    EXPECT_FALSE(node);
}

TEST_F(WakingTest, NodesKeptAcrossScenesSurviveClearingTheScene) {
    Node& global = Node::create("Global");
    global.keepAcrossScenes();
    addProbe(global.addChild("Queue"), "queue");
    addProbe(Node::create("Level"), "level");
    take();

    // Only top node "Level" goes. "Queue" is spared because its parent is the one marked to be
    // kept.
    engine::World::current().clearScene();
    EXPECT_THAT(take(), ElementsAre("disable level", "destroy level"));
    ASSERT_EQ(engine::scene::topNodes().size(), 1u);
    EXPECT_EQ(engine::scene::topNodes()[0], &global);
    // The kept probe had not started when the scene was cleared; its start still comes in the next
    // frame.
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start queue", "update queue"));
}

TEST_F(WakingTest, MovingANodeTellsItsComponentsAndWakesOrSleepsByItsNewParent) {
    Node& shown = Node::create("Shown");
    Node& hidden = Node::create("Hidden");
    hidden.setActive(false);
    Node& mover = shown.addChild("Mover");
    addProbe(mover, "mover");
    take();

    // The switch comes before the news of the move: the probe is disabled under its inactive
    // parent first, and then told that it moved.
    mover.setParent(&hidden);
    EXPECT_THAT(take(), ElementsAre("disable mover", "moved mover"));
    EXPECT_EQ(mover.path(), "Hidden/Mover");
    mover.setParent(nullptr);
    EXPECT_THAT(take(), ElementsAre("enable mover", "moved mover"));
    EXPECT_EQ(mover.parent(), nullptr);
    EXPECT_THROW(shown.setParent(&shown), std::invalid_argument);
}

TEST_F(WakingTest, PauseAndQuitReachEveryComponentThatWokeAndAPausedEngineOnlyWaits) {
    Probe& probe = addProbe(Node::create("Global"), "global");
    runFrames(1);
    take();

    host.send({.kind = engine::HostEvent::Kind::Pause});
    runFrames(3);
    EXPECT_THAT(take(), ElementsAre("pause global"));
    EXPECT_EQ(engine::time::frameCount(), 1);
    // One frame before the pause and three during it make 4/60 s, although only the first was
    // counted as a frame.
    EXPECT_NEAR(host.clock(), 4.0 / 60, 1e-6) << "a paused engine still waits for each frame";

    host.send({.kind = engine::HostEvent::Kind::Resume});
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("resume global", "update global"));

    host.send({.kind = engine::HostEvent::Kind::Quit});
    runner.run();
    EXPECT_TRUE(runner.hasQuit());
    EXPECT_THAT(take(), ElementsAre("quit global"));
    // One update before the pause and one after it; neither the paused frames nor the quitting run
    // adds any.
    EXPECT_EQ(probe.updates, 2);
    // The stage's own engine still counts as the one engine after it has quit.
    EXPECT_THROW(engine::Engine{host}, std::logic_error) << "one engine at a time";
}

TEST_F(WakingTest, TheFrameTimingTellsTheLogicsRealTimeApartFromTheDrawingsAndAPauseKeepsIt) {
    Node::create("Busy").add<SlowLogic>();
    runFrames(2);
    const engine::Engine::FrameTiming busy = runner.lastFrameTiming();
    EXPECT_GE(busy.simulate, SlowLogic::seconds);
    EXPECT_LT(busy.draw, SlowLogic::seconds) << "an undrawn frame's drawing takes next to nothing";

    host.send({.kind = engine::HostEvent::Kind::Pause});
    runFrames(1);
    // Equal to the last digit, because the pause leaves the earlier measurement in place instead
    // of writing a new one near 0.
    EXPECT_EQ(runner.lastFrameTiming().simulate, busy.simulate) << "a paused frame runs no logic";
}

} // namespace
