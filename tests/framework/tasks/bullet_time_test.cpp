#include "framework/tasks/bullet_time.h"

#include "engine/scene/time.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace {

class BulletTimeTest : public support::Stage {
protected:
    void expectClock(float scale, float fixedStep) {
        EXPECT_FLOAT_EQ(engine::time::scale(), scale);
        EXPECT_FLOAT_EQ(engine::time::fixedStep(), fixedStep);
    }
};

TEST_F(BulletTimeTest, SlowsTheClockForAboutTheIntervalOfRealTime) {
    runFrames(1);
    BulletTime::Instance().StartBulletTime(0.05f, 1);
    // The engine takes a new scale from the next frame on.
    runFrames(1);
    expectClock(0.05f, 0.001f);
    runSeconds(0.9f);
    expectClock(0.05f, 0.001f);
    runSeconds(0.2f);
    expectClock(1, 0.02f);
}

TEST_F(BulletTimeTest, WhereTwoOverlapTheFirstToEndRestoresNormalTime) {
    runFrames(1);
    BulletTime::Instance().StartBulletTime(0.5f, 2);
    runSeconds(0.5f);
    BulletTime::Instance().StartBulletTime(0.1f, 0.5f);
    runFrames(1);
    expectClock(0.1f, 0.002f);
    // The second waits 0.05 game seconds, about half a real second at its scale.
    runSeconds(0.6f);
    expectClock(1, 0.02f);
    // The first still runs, and restores what is already normal.
    runSeconds(2);
    expectClock(1, 0.02f);
}

} // namespace
