/*
 * Runs each kind of tween on a stage and checks its path, its end and the ways to pause, cancel or
 * outlive it. A tween is started on a node, or for a delayed call on none, and moves on only while
 * frames run, in game time. The Tween handle that a start returns sets easing, delay, loop and
 * completion, and stays usable after the tween has ended. Most checks stop shortly before and
 * shortly after a due time, since a frame of 1/60 s seldom falls exactly on it.
 */
#include "engine/tween/tween.h"

#include "engine/math/color.h"
#include "engine/scene/time.h"
#include "support/stage.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr float within = 1e-3f;

struct Lamp : Component {
    float brightness = 0;
    Color color = colors::black;
};

class TweenTest : public support::Stage {
protected:
    // The Stage base is constructed before this member, so the node is created on a stage that is
    // ready.
    Node& box = Node::create("Box");
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

/// A kind of tween, started on a node, and what it moves as three numbers.
struct Kind {
    std::string name;
    // Starts the tween; "seen" is for kinds that report through a callback instead of changing the
    // node.
    std::function<Tween(Node&, float& seen)> start;
    // Must also give the starting value when it is called before the start, as the test reads once
    // beforehand.
    std::function<Vec3(const Node&, float seen)> read;
    Vec3 end;
};

class EveryKind : public TweenTest, public testing::WithParamInterface<Kind> {};

// A second of QuadInOut after half a second's delay: untouched during the delay, on its way halfway, and
// exactly at its end value once its time is up.
TEST_P(EveryKind, ReachesItsEndAtItsTimeUnderEasingAndDelay) {
    const Kind& kind = GetParam();
    box.setPosition({1, 2, 3});
    box.setLocalScale(Vec3(2));
    box.setEulerAngles({0, 10, 0});
    // Below 0 means that no value has been reported; the "Value" kind then reads as its starting
    // value, 2.
    float seen = -1;
    const Vec3 before = kind.read(box, seen);
    bool completed = false;
    kind.start(box, seen).ease(Easing::QuadInOut).delay(0.5f).onComplete([&] { completed = true; });

    runSeconds(0.45f);
    expectNear(kind.read(box, seen), before);
    // Now at 1 s: the delay took 0.5 s, so half of the tween's one second has passed.
    runSeconds(0.55f);
    const Vec3 halfway = kind.read(box, seen);
    EXPECT_FALSE(completed);
    runSeconds(0.55f);
    EXPECT_TRUE(completed);
    expectNear(kind.read(box, seen), kind.end);
    // QuadInOut is half of the way at half of the time, give or take a frame.
    if (kind.name != "RotateY") {
        // At its middle QuadInOut moves at twice the mean speed, so one frame covers 2/60, about
        // 0.033, of the way; 0.05 leaves room for one and a half frames. A number that does not
        // change has only the small fixed margin.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(halfway[i], (before[i] + kind.end[i]) / 2,
                        0.05f * std::abs(kind.end[i] - before[i]) + within);
    }
}

Vec3 repeated(float value) {
    return Vec3(value);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, EveryKind,
    testing::Values(Kind{"Move",
                         [](Node& node, float&) {
                             return tween::move(node, {5, 2, -1}, 1);
                         },
                         [](const Node& node, float) { return node.position(); },
                         {5, 2, -1}},
                    Kind{"MoveLocal",
                         [](Node& node, float&) {
                             return tween::moveLocal(node, {0, 4, 3}, 1);
                         },
                         [](const Node& node, float) { return node.localPosition(); },
                         {0, 4, 3}},
                    Kind{"Scale",
                         [](Node& node, float&) {
                             return tween::scale(node, {4, 1, 2}, 1);
                         },
                         [](const Node& node, float) { return node.localScale(); },
                         {4, 1, 2}},
                    Kind{"Rotate",
                         [](Node& node, float&) {
                             return tween::rotate(node, {0, 50, 0}, 1);
                         },
                         [](const Node& node, float) { return node.eulerAngles(); },
                         {0, 50, 0}},
                    Kind{"RotateX",
                         [](Node& node, float&) { return tween::rotateX(node, -30, 1); },
                         [](const Node& node, float) {
                             // signedAngle turns a reading such as 330 into -30. The other two
                             // numbers are fixed at their expected values, so this kind checks x
                             // alone.
                             return Vec3(signedAngle(node.eulerAngles().x), 10, 0);
                         },
                         {-30, 10, 0}},
                    Kind{"RotateY",
                         [](Node& node, float&) { return tween::rotateY(node, 370, 1); },
                         [](const Node& node, float) { return node.eulerAngles(); },
                         {0, 10, 0}},
                    Kind{"Value",
                         [](Node& node, float& seen) {
                             return tween::value(node, 2, 6, 1, [&seen](float value) { seen = value; });
                         },
                         [](const Node&, float seen) { return repeated(seen < 0 ? 2 : seen); }, repeated(6)},
                    Kind{"Member",
                         [](Node& node, float&) {
                             // The lamp is added here, when the tween starts. Until then the
                             // reader below gives 0, which is also a new lamp's brightness.
                             return tween::member(node.getOrAdd<Lamp>(), node.getOrAdd<Lamp>().brightness,
                                                  8.0f, 1);
                         },
                         [](const Node& node, float) {
                             return repeated(node.get<Lamp>() ? node.get<Lamp>()->brightness : 0);
                         },
                         repeated(8)}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, RotateYTakesEveryTurnOnTheWay) {
    tween::rotateY(box, 720, 1);
    // Without easing, a quarter of the time is a quarter of the way: 180 of 720 degrees. The
    // margin of 13 is just over one frame.
    runSeconds(0.25f);
    EXPECT_NEAR(box.eulerAngles().y, 180, 13) << "a frame is 12 degrees";
    runSeconds(0.8f);
    // signedAngle lets a reading just below 360 count as close to 0.
    EXPECT_NEAR(signedAngle(box.eulerAngles().y), 0, within);
}

TEST_F(TweenTest, ColorTakesAComponentsColour) {
    Lamp& lamp = box.add<Lamp>();
    tween::color(lamp, colors::red, 0.5f);
    runSeconds(0.6f);
    EXPECT_EQ(lamp.color, colors::red);
}

TEST_F(TweenTest, DelayedCallsComeOnceAtTheirTime) {
    int calls = 0;
    // This call belongs to no node and the next one to the box; both must come, and only once.
    tween::delayedCall(1, [&] { ++calls; });
    tween::delayedCall(box, 1, [&] { ++calls; });
    runSeconds(0.95f);
    EXPECT_EQ(calls, 0);
    runSeconds(0.1f);
    EXPECT_EQ(calls, 2);
    runSeconds(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, APausedTweenWaitsAndThenGoesOn) {
    float seen = 0;
    const Tween tween = tween::value(box, 0, 1, 1, [&](float value) { seen = value; });
    runSeconds(0.5f);
    tween.pause();
    // The tween has run for 0.5 s. The 2 s of the pause must not count: 0.4 s more makes 0.9,
    // still short of the end, and another 0.2 s passes it.
    const float paused = seen;
    runSeconds(2);
    EXPECT_EQ(seen, paused);
    // A paused tween still counts as running; only its end or a cancel changes that.
    EXPECT_TRUE(tween.isRunning());
    tween.resume();
    runSeconds(0.4f);
    EXPECT_LT(seen, 1);
    runSeconds(0.2f);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(tween.isRunning());
}

TEST_F(TweenTest, PausingANodePausesOnlyItsTweens) {
    Node& other = Node::create("Other");
    tween::moveLocal(box, {1, 0, 0}, 1);
    tween::moveLocal(other, {1, 0, 0}, 1);
    tween::pause(box);
    runSeconds(1.1f);
    EXPECT_EQ(box.localPosition(), Vec3());
    EXPECT_EQ(other.localPosition(), Vec3(1, 0, 0));
    tween::resume(box);
    // The pause came before the first frame, so the box needs its full second from here.
    runSeconds(1.1f);
    EXPECT_EQ(box.localPosition(), Vec3(1, 0, 0));
}

struct Cancel {
    std::string name;
    std::function<void(const Tween&, Node&)> cancel;
    // Whether the tween of the other node and the call without a node are left alone; only
    // cancelAll() reaches those.
    bool otherNodeGoesOn;
};

class EveryCancel : public TweenTest, public testing::WithParamInterface<Cancel> {};

TEST_P(EveryCancel, StopsWhereItIsWithoutCompleting) {
    Node& other = Node::create("Other");
    bool completed = false;
    bool unownedCalled = false;
    const Tween tween = tween::moveLocal(box, {1, 0, 0}, 1).onComplete([&] { completed = true; });
    tween::moveLocal(other, {1, 0, 0}, 1);
    tween::delayedCall(1, [&] { unownedCalled = true; });
    runSeconds(0.5f);
    const Vec3 stopped = box.localPosition();
    GetParam().cancel(tween, box);
    // Half a second was left, so whatever was not cancelled ends in this time and shows in the
    // checks below.
    runSeconds(1);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_FALSE(completed);
    EXPECT_EQ(box.localPosition(), stopped);
    // Shows that the tween was cancelled on its way; one that had never moved would also have
    // stayed where it was.
    EXPECT_GT(stopped.x, 0.2f);
    EXPECT_EQ(other.localPosition() == Vec3(1, 0, 0), GetParam().otherNodeGoesOn);
    EXPECT_EQ(unownedCalled, GetParam().otherNodeGoesOn);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, EveryCancel,
    testing::Values(Cancel{"ByHandle", [](const Tween& tween, Node&) { tween.cancel(); }, true},
                    Cancel{"ByNode", [](const Tween&, Node& node) { tween::cancel(node); }, true},
                    Cancel{"All", [](const Tween&, Node&) { tween::cancelAll(); }, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, EndsWithoutCompletingWhenItsNodeIsDestroyed) {
    int applied = 0;
    bool completed = false;
    const Tween tween =
        tween::value(box, 0, 1, 1, [&](float) { ++applied; }).onComplete([&] { completed = true; });
    tween::delayedCall(box, 0.5f, [&] { completed = true; });
    runFrames(2);
    // The node goes at the end of the next frame, which may still apply a value; the count to
    // compare with is therefore taken after that frame.
    box.destroy();
    runFrames(1);
    const int before = applied;
    runSeconds(2);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_EQ(applied, before);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RunsOnAnInactiveNode) {
    box.setActive(false);
    tween::moveLocal(box, {0, 3, 0}, 0.5f);
    runSeconds(0.6f);
    EXPECT_EQ(box.localPosition(), Vec3(0, 3, 0));
}

TEST_F(TweenTest, ALoopStartsOverUntilItIsCancelled) {
    float seen = 0;
    bool completed = false;
    const Tween tween =
        tween::value(box, 0, 10, 1, [&](float value) { seen = value; }).loop().onComplete([&] {
            completed = true;
        });
    runSeconds(2.5f);
    // After 2.5 s the third round is halfway from 0 to 10. The margin of 0.5 is three frames, each
    // worth 10/60.
    EXPECT_NEAR(seen, 5, 0.5f);
    EXPECT_TRUE(tween.isRunning());
    tween.cancel();
    const float stopped = seen;
    runSeconds(1);
    EXPECT_EQ(seen, stopped);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ATimeScaleOfZeroStopsTweensAndDelayedCalls) {
    float seen = 0;
    bool called = false;
    tween::value(box, 0, 1, 1, [&](float value) { seen = value; });
    tween::delayedCall(0.5f, [&] { called = true; });
    runSeconds(0.2f);
    time::setScale(0);
    // A new scale holds from the next frame on, so one frame passes before the frozen value is
    // noted.
    runFrames(1);
    const float frozen = seen;
    runSeconds(3);
    EXPECT_EQ(seen, frozen);
    EXPECT_FALSE(called);
    time::setScale(1);
    // The tween had 0.8 s to go and the call 0.3 s, so one second at full speed finishes both.
    runSeconds(1);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, ATweenStartedByACompletionWaitsForTheNextFrame) {
    int completedIn = 0;
    int firstStepIn = 0;
    tween::delayedCall(box, 0.1f, [&] {
        completedIn = time::frameCount();
        tween::value(box, 0, 1, 10, [&](float) {
            // Keeps the first step only; 0 stands for none yet. The tween lasts 10 s, so it is
            // still running when the test ends.
            if (!firstStepIn)
                firstStepIn = time::frameCount();
        });
    });
    runSeconds(0.3f);
    ASSERT_GT(completedIn, 0);
    // The new tween takes no step in the frame of the completion that started it.
    EXPECT_EQ(firstStepIn, completedIn + 1);
}

TEST_F(TweenTest, StartsFromWhatItFindsWhenItsDelayIsOver) {
    tween::moveLocal(box, {0, 0, 2}, 1).delay(0.5f);
    runSeconds(0.25f);
    // Moved while the delay still runs. At 1 s the tween is halfway from this 10 to 2, which is 6;
    // had it kept the position of its start, it would be halfway from 0 to 2, at 1.
    box.setLocalPosition({0, 0, 10});
    runSeconds(0.75f);
    EXPECT_NEAR(box.localPosition().z, 6, 0.3f);
}

TEST_F(TweenTest, OneThatThrowsIsLoggedOnceAndEnds) {
    int steps = 0;
    const Tween tween = tween::value(box, 0, 1, 1, [&](float) {
        ++steps;
        throw std::runtime_error("the lamp has no bulb");
    });
    runFrames(5);
    // The exception ends the tween at its first step, so the other four frames neither call it nor
    // log it again.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("the lamp has no bulb")));
}

TEST_F(TweenTest, AnEmptyOrFinishedTweenIgnoresEverything) {
    const Tween none;
    // The settings return a handle even when there is no tween behind it, so a chain of them needs
    // no check.
    none.ease(Easing::QuadIn).delay(1).loop().pause();
    none.cancel();
    EXPECT_FALSE(none.isRunning());
    const Tween done = tween::moveLocal(box, {1, 0, 0}, 0.1f);
    runSeconds(0.2f);
    // Neither a loop nor a resume brings back a tween that has ended.
    done.loop().resume();
    runSeconds(0.2f);
    EXPECT_FALSE(done.isRunning());
    EXPECT_EQ(box.localPosition(), Vec3(1, 0, 0));
}

} // namespace
} // namespace engine
