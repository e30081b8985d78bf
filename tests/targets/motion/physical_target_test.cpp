/*
 * Follows a thrown target through its whole cycle of waiting, straight flight, slow motion, fast
 * exit and return. PhysicalTarget decides the phases and moves the node together with the
 * TargetRigidbody beside it, so a test can hold the target by making that body kinematic. The
 * checks sample positions at times worked out from the template's numbers.
 */
#include "app/components.h"
#include "support/stage.h"
#include "targets/motion/physical_target.h"
#include "targets/motion/target_rigidbody.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// A target thrown from (0, 0, 5) at (10, 5), that leaves 2 s after it starts and takes 2 s to get there.
class ThrownTarget : public support::Stage {
protected:
    ThrownTarget() { registerTargetComponents(); }

    // Only the length of the hang differs between tests; it goes into freezeResumeTime. The
    // doubled braces are fmt's escapes.
    Node& thrown(float hangSeconds) {
        return build(fmt::format(R"({{"name": "thrower", "position": [0, 0, 5], "components": {{
            "TargetRigidbody": {{}},
            "PhysicalTarget": {{"destPosition": [10, 5], "destTime": 3, "fireDelayTime": 1,
                "angularVelocityRatio": 0, "freezeTimeScale": 0.1, "freezeResumeTime": {},
                "freezeEndTime": 1}}}}}})",
                                 hangSeconds));
    }
};

TEST_F(ThrownTarget, FliesStraightThenHangsInSlowMotionThenLeavesFastAndComesBack) {
    Node& node = thrown(1);
    runSeconds(1.9f);
    EXPECT_EQ(node.position(), (Vec3{0, 0, 5})) << "it waits its delay and a second more";

    // This is 3.7 s in all and 1.7 s of flight: x is 1.7 * 5 = 8.5 and y, rising half as fast, is
    // 4.25.
    runSeconds(1.8f);
    EXPECT_NEAR(node.position().x, 8.5f, 0.2f) << "straight at the point, at 5 a second";
    EXPECT_NEAR(node.position().y, 4.25f, 0.1f);
    EXPECT_FLOAT_EQ(node.position().z, 5);

    // Nine tenths of the way, x 9, is reached after 1.8 s of flight. The remaining 0.5 s at a
    // tenth of the speed adds about 0.25, which gives 9.25.
    runSeconds(0.6f);
    const Vec3 hanging = node.position();
    EXPECT_GT(hanging.x, 9) << "nine tenths of the way, then at a tenth of the speed";
    EXPECT_LT(hanging.x, 9.4f);

    runSeconds(0.5f);
    EXPECT_NEAR(node.position().x, hanging.x, 0.35f) << "still in slow motion";
    // The hang of 1 s began at about 3.8 s, so this run carries the target past its end at 4.8 s
    // before the exit speed is measured.
    runSeconds(0.5f);
    const float before = node.position().x;
    // Twice the flight speed is 10 a second along x, so half a second covers 5.
    runSeconds(0.5f);
    EXPECT_NEAR(node.position().x - before, 5, 0.5f) << "away at twice the speed";

    // The bounds put the new flight between 0.1 s and 0.7 s old, at 5 a second.
    runSeconds(1.8f);
    EXPECT_GT(node.position().x, 0.5f) << "back at the start, and thrown again";
    EXPECT_LT(node.position().x, 3.5f);
}

TEST_F(ThrownTarget, AKinematicMotionHoldsTheHangAndUnFreezeEndsIt) {
    // A hang of 100 s cannot run out during the test, so only UnFreeze can end it.
    Node& node = thrown(100);
    TargetRigidbody& motion = *node.get<TargetRigidbody>();
    runSeconds(4.2f);
    const Vec3 hanging = node.position();

    motion.isKinematic = true; // as a paused round makes it
    runSeconds(5);
    EXPECT_EQ(node.position(), hanging) << "a paused target neither moves nor counts down";

    motion.isKinematic = false;
    // Half a second of hanging moves the target by about 0.25, which still fits the slack of 0.3.
    runSeconds(0.5f);
    EXPECT_NEAR(node.position().x, hanging.x, 0.3f) << "still hanging";
    node.get<PhysicalTarget>()->UnFreeze();
    const float before = node.position().x;
    runSeconds(0.5f);
    EXPECT_NEAR(node.position().x - before, 5, 0.5f) << "the hang is over at once";
}

TEST_F(ThrownTarget, WithoutItsMotionItIsLoggedAndStaysPut) {
    Node& node = build(R"({"name": "thrower", "components": {"PhysicalTarget": {"destTime": 1}}})");
    runSeconds(3);
    EXPECT_EQ(node.position(), Vec3{0});
    // A single matcher also demands that the error comes once and not in each frame of the three
    // seconds.
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("thrower")));
}

} // namespace
