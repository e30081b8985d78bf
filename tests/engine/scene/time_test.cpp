/*
 * Checks how game time, real time and fixed steps follow from the frames a stage runs. The
 * parameterised test sets a scale and a step, lets one component count steps and note when its
 * routine and its delayed call end, and compares the notes with worked figures. The other tests
 * cover refused settings, the frame rate, the cap on a stall, and the fixed time inside and
 * between steps.
 */
#include "engine/scene/time.h"

#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "support/stage.h"

using engine::Node;

namespace {

/// Counts fixed steps and keeps a routine and a delayed call going, so that one run shows all three clocks.
class Clockwork final : public engine::Component {
public:
    engine::Routine wait(float seconds) {
        co_yield engine::Seconds{seconds};
        routineAt = engine::time::real();
    }

    int fixedSteps = 0;
    // Stays at -1 until the wait ends, so that a wait that never ended can be told from any real
    // time.
    float routineAt = -1;
    float invokedAt = -1;

protected:
    void start() override {
        startRoutine(wait(0.1f));
        invoke("Ring", 0.1f, [this] { invokedAt = engine::time::real(); });
    }
    void fixedUpdate() override { ++fixedSteps; }
};

struct Pace {
    float scale;
    float fixedStep;
    float realSeconds;
    int steps;       ///< Fixed steps in that time.
    float dueAtReal; ///< When a wait of 0.1 s of game time ends; below 0 for never.
};

class TimeTest : public support::Stage, public testing::WithParamInterface<Pace> {};

TEST_P(TimeTest, RoutinesDelayedCallsAndFixedStepsFollowGameTime) {
    const Pace pace = GetParam();
    int physicsSteps = 0;
    engine::frame::add(engine::frame::Step::FixedStep, [&] { ++physicsSteps; });
    engine::time::setScale(pace.scale);
    engine::time::setFixedStep(pace.fixedStep);
    EXPECT_EQ(engine::time::scale(), 1) << "a new scale waits for the next frame";
    Clockwork& clock = Node::create("Clock").add<Clockwork>();

    runSeconds(pace.realSeconds);
    EXPECT_EQ(engine::time::scale(), pace.scale);
    // At a scale of 0.05, 3 s of real time are 0.15 s of game time, or 7.5 steps of 0.02 s. The
    // margin of 1 allows for where the frames fall.
    EXPECT_NEAR(clock.fixedSteps, pace.steps, 1);
    EXPECT_EQ(physicsSteps, clock.fixedSteps);
    EXPECT_NEAR(engine::time::now(), pace.realSeconds * pace.scale, 0.02);
    if (pace.dueAtReal < 0) {
        EXPECT_EQ(clock.routineAt, -1);
        EXPECT_EQ(clock.invokedAt, -1);
    } else {
        // Both notes are in real time: 0.1 s of game time at a scale of 0.05 takes 2 s. The margin
        // is a little over two frames of 1/60 s.
        EXPECT_NEAR(clock.routineAt, pace.dueAtReal, 0.04);
        EXPECT_NEAR(clock.invokedAt, pace.dueAtReal, 0.04);
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, TimeTest,
                         testing::Values(Pace{1, 0.02f, 1, 50, 0.1f + 1.0f / 60},
                                         Pace{1, 0.1f, 1, 10, 0.1f + 1.0f / 60},
                                         Pace{0.05f, 0.02f, 3, 7, 2 + 1.0f / 60}, Pace{0, 0.02f, 5, 0, -1}));

TEST(TimeSettingsTest, ANonsensicalScaleOrStepIsRefusedByValue) {
    EXPECT_THROW(engine::time::setScale(-1), std::invalid_argument);
    // Caught by hand because the message matters too; FAIL() reports a call that did not throw.
    try {
        engine::time::setFixedStep(0);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "the fixed step cannot be 0 s");
    }
}

class FrameClockTest : public support::Stage {};

TEST_F(FrameClockTest, FramesComeAtTheTargetRateAndAStallCountsAsMaxDeltaAtMost) {
    runFrames(60);
    EXPECT_EQ(engine::time::frameCount(), 60);
    EXPECT_NEAR(host.clock(), 1, 1e-6);
    EXPECT_NEAR(engine::time::delta(), 1.0f / 60, 1e-6);

    engine::time::setTargetFrameRate(30);
    // This frame is left out of the measurement, so that the measured one lies wholly after the
    // change of rate.
    runFrames(1);
    const double before = host.clock();
    runFrames(1);
    EXPECT_NEAR(host.clock() - before, 1.0 / 30, 1e-6);
    engine::time::setTargetFrameRate(0);
    EXPECT_EQ(engine::time::targetFrameRate(), engine::time::defaultFrameRate);

    // The stall is cut to maxDelta first, and only then halved by the scale.
    host.skip(10);
    engine::time::setScale(0.5f);
    runFrames(1);
    EXPECT_FLOAT_EQ(engine::time::realDelta(), engine::time::maxDelta);
    EXPECT_FLOAT_EQ(engine::time::delta(), engine::time::maxDelta * 0.5f);
}

TEST_F(FrameClockTest, TheFixedTimeIsThatOfTheLatestStepAlsoBetweenSteps) {
    std::vector<std::pair<float, float>> inStep; // the fixed time and game time, at each step
    engine::frame::add(engine::frame::Step::FixedStep,
                       [&] { inStep.emplace_back(engine::time::fixedTime(), engine::time::now()); });
    engine::time::setFixedStep(0.05f);
    runFrames(10);
    ASSERT_FALSE(inStep.empty());
    for (const auto& [fixed, now] : inStep)
        EXPECT_EQ(fixed, now);
    // Steps of 0.05 s are longer than frames of 1/60 s, so a run may end between two steps. The
    // fixed time then lags behind the game time, by less than one step.
    EXPECT_EQ(engine::time::fixedTime(), inStep.back().first);
    EXPECT_LE(engine::time::fixedTime(), engine::time::now());
    EXPECT_GT(engine::time::fixedTime(), engine::time::now() - 0.05f);
}

} // namespace
