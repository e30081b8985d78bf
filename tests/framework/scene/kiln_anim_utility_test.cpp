/*
 * Checks KilnAnimUtility against a real Animation component that is stepped frame by frame. The
 * fixture builds one node with two clips, and the tests start, queue, pause or reset them through
 * the static functions, then read the result from the clip's state (speed and time) or from the
 * node's local position. Frames must be run for time to pass, while speeds, stops and reset poses
 * are checked straight after the call. Null components and an Animation without clips are passed
 * too, and give 0 or no name.
 */
#include "framework/scene/kiln_anim_utility.h"

#include "engine/animation/animation.h"
#include "engine/scene/time.h"
#include "framework/scene/kiln_utils.h"
#include "support/stage.h"

using engine::Animation;
using engine::Node;
using engine::Vec3;

namespace {

/// Frames of a tenth of a second, and a node whose clips move it along one axis each.
class KilnAnimUtilityTest : public support::Stage {
protected:
    static constexpr float within = 1e-4f;

    KilnAnimUtilityTest() {
        engine::time::setTargetFrameRate(10);
        // The frame already due was timed at the old rate.
        runFrames(1);
        Node& node = Node::create("bow");
        animation = &node.add<Animation>();
        animation->playAutomatically = false;
        // "pull" draws the bow 2 along x over 2 seconds, "lift" raises it 1 over 1 second.
        animation->addClip(slide(2, {2, 0, 0}), "pull");
        // The order of adding matters: SafeFirstAc and SafePlayFirst are expected to pick "pull"
        // because it was added first.
        animation->addClip(slide(1, {0, 1, 0}), "lift");
    }

    static std::shared_ptr<engine::AnimationClip> slide(float seconds, Vec3 to) {
        auto clip = std::make_shared<engine::AnimationClip>();
        engine::AnimationTrack track;
        track.path = ".";
        // Both clips move one unit per second, so at speed 1 the pose can be read as a time: half
        // a second into "pull" is x 0.5.
        track.keys = {{0, engine::Vec4(0, 0, 0, 0)}, {seconds, engine::Vec4(to, 0)}};
        clip->addTrack(std::move(track));
        return clip;
    }

    engine::AnimationState& state(std::string_view name) const { return *animation->state(name); }
    Vec3 pose() const { return animation->node().localPosition(); }

    Animation* animation = nullptr;
};

TEST_F(KilnAnimUtilityTest, SafePlayPlaysTheStateOrTheDefaultClipAndGivesItsLength) {
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(animation, "pull"), 2);
    EXPECT_TRUE(animation->isPlaying("pull"));
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(animation, "missing"), 0) << "with no default clip";
    EXPECT_TRUE(animation->isPlaying("pull")) << "nothing else was played";

    animation->setDefaultClip(state("lift").clip());
    // The speed 3 and start 0.5 belong to the state that was asked for, so the fallback drops them
    // and returns the length of "lift".
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(animation, "missing", 3, 0.5f), 1);
    EXPECT_TRUE(animation->isPlaying("lift"));
    EXPECT_FLOAT_EQ(state("lift").speed, 1) << "the default clip keeps its own speed and time";
    EXPECT_FLOAT_EQ(state("lift").time(), 0);

    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(nullptr, "pull"), 0);
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(nullptr, "pull", 1, 0, true), 0);
}

TEST_F(KilnAnimUtilityTest, SafePlaySetsTheSpeedAndTimeAndMayQueueBehindWhatPlays) {
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(animation, "lift", 1, 0.5f), 1);
    // The start is a share of the clip's length, not seconds: 1 here means 2 seconds into "pull",
    // from where the speed of -1 runs it back.
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlay(animation, "pull", -1, 1, true), 2);
    EXPECT_TRUE(animation->isPlaying("lift"));
    EXPECT_FALSE(animation->isPlaying("pull")) << "queued behind the lift";
    // The lift started at 0.5 of its one second, so five frames finish it and the sixth already
    // belongs to the queued clip.
    runFrames(6);
    // Half a second of the lift was left; the pull then runs backwards from its end.
    EXPECT_TRUE(animation->isPlaying("pull"));
    EXPECT_LT(state("pull").time(), 2.0f);
    EXPECT_FLOAT_EQ(state("pull").speed, -1);

    KilnAnimUtility::SafePlay(animation, "lift", 2, 0);
    EXPECT_TRUE(animation->isPlaying("lift"));
    EXPECT_FALSE(animation->isPlaying("pull")) << "played at once, it stops the others";
}

TEST_F(KilnAnimUtilityTest, TheFirstStateIsPlayedByItsPlaceAndStatesAreTunedByName) {
    EXPECT_EQ(KilnAnimUtility::SafeFirstAc(animation), "pull");
    // The length returned is the clip's own 2 seconds, not the 4 it takes at half speed. The start
    // of 0.25 puts the time at 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlayFirst(animation, 0.5f, 0.25f), 2);
    EXPECT_TRUE(animation->isPlaying("pull"));
    EXPECT_FLOAT_EQ(state("pull").speed, 0.5f);
    EXPECT_NEAR(state("pull").time(), 0.5f, within);

    KilnAnimUtility::SetSpeed(animation, "lift", 4);
    KilnAnimUtility::SetWrapMode(animation, "lift", engine::WrapMode::Loop);
    KilnAnimUtility::SetSpeed(animation, "missing", 4);
    EXPECT_FLOAT_EQ(state("lift").speed, 4);
    EXPECT_EQ(state("lift").wrapMode, engine::WrapMode::Loop);

    KilnAnimUtility::SafeStop(animation);
    EXPECT_FALSE(animation->isPlaying());

    // The array form plays each first state at speed 1 from its start.
    const std::vector<engine::Ref<Animation>> animations = {animation, nullptr};
    KilnUtils::EnableAnimation(animations);
    EXPECT_TRUE(animation->isPlaying("pull"));
    EXPECT_FLOAT_EQ(state("pull").speed, 1);
    EXPECT_FLOAT_EQ(state("pull").time(), 0);

    Animation& empty = Node::create("empty").add<Animation>();
    EXPECT_EQ(KilnAnimUtility::SafeFirstAc(&empty), std::nullopt);
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafePlayFirst(&empty), 0);
    EXPECT_EQ(KilnAnimUtility::SafeFirstAc(nullptr), std::nullopt);
}

TEST_F(KilnAnimUtilityTest, APauseKeepsTheSpeedsFromBeforeTheFirstPauseUntilResumed) {
    KilnAnimUtility::SafePlay(animation, "pull", 2, 0);
    state("lift").speed = 3;
    runFrames(2);
    KilnAnimUtility::SafePause(animation);
    // By now the speeds are 0. If this second call stored them again, the resume below would give
    // back 0 instead of 2 and 3.
    KilnAnimUtility::SafePause(animation);
    EXPECT_FLOAT_EQ(state("pull").speed, 0);
    const Vec3 held = pose();
    runFrames(3);
    EXPECT_EQ(pose(), held);

    // The lift was resumed by hand meanwhile, and gives back its remembered speed all the same.
    state("lift").speed = 7;
    // The lift is one second long and the last state restored, so the result is 1 minus its time;
    // its speed of 3 does not shorten it.
    const float remain = KilnAnimUtility::SafeResumeWithRemain(animation);
    EXPECT_FLOAT_EQ(state("pull").speed, 2);
    EXPECT_FLOAT_EQ(state("lift").speed, 3);
    EXPECT_NEAR(remain, 1 - state("lift").time(), within) << "of the last state resumed";

    // Resuming has emptied the memory, so a speed set afterwards must survive a second resume.
    state("pull").speed = 5;
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafeResumeWithRemain(animation), 0) << "nothing is left to resume";
    EXPECT_FLOAT_EQ(state("pull").speed, 5);

    KilnAnimUtility::SafePause(animation);
    KilnAnimUtility::SafeResume(animation);
    EXPECT_FLOAT_EQ(state("pull").speed, 5);
    KilnAnimUtility::SafePause(nullptr);
    EXPECT_FLOAT_EQ(KilnAnimUtility::SafeResumeWithRemain(nullptr), 0);
}

TEST_F(KilnAnimUtilityTest, ResetTakesThePoseOfTheFirstFrame) {
    KilnAnimUtility::SafePlay(animation, "pull");
    runFrames(10);
    // Guards the checks below, which would prove nothing if the clip had not moved the node away
    // from zero.
    ASSERT_GT(pose().x, 0.5f);

    KilnAnimUtility::Reset(animation, "pull");
    EXPECT_EQ(pose(), Vec3());
    EXPECT_FALSE(animation->isPlaying());
    runFrames(2);
    EXPECT_EQ(pose(), Vec3()) << "and stays stopped";

    KilnAnimUtility::SafePlay(animation, "pull");
    runFrames(10);
    KilnAnimUtility::ResetPlay(animation, "pull");
    EXPECT_EQ(pose(), Vec3());
    EXPECT_TRUE(animation->isPlaying("pull"));
    runFrames(5);
    // Five frames give x 0.5; the tolerance lets the count be off by one frame, which is 0.1.
    EXPECT_NEAR(pose().x, 0.5f, 0.11f) << "played again from its start";

    KilnAnimUtility::Reset(animation);
    EXPECT_EQ(pose(), Vec3());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(state("pull").time(), 0);
    KilnAnimUtility::Reset(nullptr);
    KilnAnimUtility::ResetPlay(animation, "missing");
    EXPECT_FALSE(animation->isPlaying());
}

} // namespace
