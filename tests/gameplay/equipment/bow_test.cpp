/*
 * Checks the bow's flight time as a plain calculation, and the crosshair's poses on a node built
 * with an animation. The crosshair test reads back which clip is playing, how far it has run and
 * at what speed, so the component is judged by its effect on the animation alone.
 */
#include "gameplay/equipment/bow.h"
#include "gameplay/equipment/crosshair_object.h"

#include "engine/animation/animation.h"
#include "support/stage.h"

#include <limits>

namespace {

TEST(BowTest, theFlightTimeIsTheStraightDistanceOverTheSpeedAndForEverWithoutSpeed) {
    EXPECT_FLOAT_EQ(Bow::GetTotalFlightTime({0, 0, 0}, {0, 0, 50}, 100), 0.5f);
    // The distance is that of a 30-40-50 triangle, and 50 at a speed of 10 takes 5.
    EXPECT_FLOAT_EQ(Bow::GetTotalFlightTime({0, 0, 0}, {30, 40, 0}, 10), 5);
    EXPECT_EQ(Bow::GetTotalFlightTime({0, 0, 0}, {0, 0, 50}, 0), std::numeric_limits<float>::infinity());
}

class CrosshairObjectTest : public support::Stage {
protected:
    CrosshairObjectTest() {
        engine::registerComponents<CrosshairObject>();
        // One clip serves all four poses, since only the name of the playing state is checked. It
        // lasts 2 seconds, so half a second in it has not yet looped back.
        addResource("Stage/Clips/still.clip.json",
                    R"({"wrap": "Loop", "tracks": {".": {"position": [[0, [0, 0, 0]], [2, [0, 1, 0]]]}}})");
        crosshair = &build(R"({"name": "Crosshair", "components": {
            "Animation": {"playAutomatically": false, "clips": {"idle": "Stage/Clips/still", "pull": "Stage/Clips/still",
                          "head": "Stage/Clips/still", "aim": "Stage/Clips/still"}},
            "CrosshairObject": {"m_anim": "."}}})");
        // The first frame gives the component the chance to start its idle pose, as automatic
        // playing is off.
        runFrames(1);
        animation = crosshair->get<engine::Animation>();
    }

    engine::Node* crosshair = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(CrosshairObjectTest, startsInIdleAndAskingForThePoseItShowsDoesNotRestartIt) {
    ASSERT_TRUE(animation->isPlaying("idle"));
    runSeconds(0.5f);
    const float into = animation->state("idle")->time();
    ASSERT_GT(into, 0);
    crosshair->get<CrosshairObject>()->PlayAnim(Bow_Anim::idle, 1);
    // An unchanged time shows that the clip was not started again.
    EXPECT_FLOAT_EQ(animation->state("idle")->time(), into);

    crosshair->get<CrosshairObject>()->PlayAnim(Bow_Anim::pull, 2);
    EXPECT_TRUE(animation->isPlaying("pull"));
    EXPECT_FLOAT_EQ(animation->state("pull")->speed, 2);
}

TEST_F(CrosshairObjectTest, showsWhenTheAimIsOnAHead) {
    crosshair->get<CrosshairObject>()->OnHeadShot(true);
    EXPECT_TRUE(animation->isPlaying("head"));
    crosshair->get<CrosshairObject>()->OnHeadShot(false);
    EXPECT_TRUE(animation->isPlaying("aim"));
}

} // namespace
