#include "gameplay/match/shoot_fps.h"

#include "support/stage.h"

#include <thread>

namespace {

class ShootFpsTest : public support::Stage {
protected:
    /// Frames of `seconds` each, counted as the aim controller counts them.
    void frames(int count, double seconds) {
        for (int frame = 0; frame < count; ++frame) {
            host.skip(seconds);
            ShootFps::Instance().Update();
        }
    }
};

TEST_F(ShootFpsTest, WithoutAStartOrAFrameTheMeanIsNothing) {
    EXPECT_EQ(ShootFps::Instance().End(), 0) << "a match outside the shooting scenes";
    ShootFps::Instance().Update();
    EXPECT_EQ(ShootFps::Instance().End(), 0);
    ShootFps::Instance().Start();
    EXPECT_EQ(ShootFps::Instance().End(), 0) << "started, but no frame came";
    EXPECT_EQ(ShootFps::Instance().End(), 0) << "ended already";
}

TEST_F(ShootFpsTest, EachFrameCountsTheRateOfTheLastFinishedHalfSecond) {
    ShootFps& fps = ShootFps::Instance();
    fps.Start();
    host.skip(0.01); // so that no frame falls on the end of a period
    frames(20, 0.1);
    frames(20, 0.05);
    // Four frames before the first period ends count 0; then sixteen at 10 a second, nine more at 10 while
    // the faster period runs, and eleven at 20: 470 over 40 frames.
    EXPECT_EQ(fps.End(), 12);

    fps.Start();
    host.skip(0.01);
    frames(40, 0.1);
    EXPECT_EQ(fps.End(), 9) << "a fresh start forgets the last match: 36 frames at 10, 4 at 0";
}

TEST_F(ShootFpsTest, ThreadsEndOnTheWorkerWhileTheMainThreadCounts) {
    ShootFps& fps = ShootFps::Instance();
    fps.Start();
    frames(30, 1.0 / 30);
    std::thread worker([&fps] { fps.End(); });
    for (int frame = 0; frame < 1000; ++frame)
        fps.Update();
    worker.join();
    EXPECT_EQ(fps.End(), 0) << "stopped by the worker";
}

} // namespace
