/*
 * Drives two components that start clips on a node's Animation: one plays the clips listed for a
 * round, the other plays a single clip after a delay. The two clips slide the target in opposite
 * directions, so its position tells which one runs and how far it has come. Frames are coarse, so
 * the tests look some way before or after each expected change and not right at it.
 */
#include "app/components.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/scene/time.h"
#include "support/stage.h"
#include "targets/motion/animation_ext.h"
#include "targets/motion/round_animation.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// Frames of a tenth of a second, and two clips of a second that slide a target along x.
class TargetClips : public support::Stage {
protected:
    TargetClips() {
        registerTargetComponents();
        engine::time::setTargetFrameRate(10);
        // The rate is set and a frame is run before any target exists, so no target lives through
        // the change of frame length.
        runFrames(1);
        addResource("Clips/left.clip.json", R"({"tracks": {".": {"position.x": [[0, 0], [1, -1]]}}})");
        addResource("Clips/right.clip.json", R"({"tracks": {".": {"position.x": [[0, 0], [1, 1]]}}})");
    }

    // The fields are a whole JSON object, braces included. playAutomatically is off, so only the
    // component under test can start a clip, and "left" is listed first, which the tests without a
    // clip name rely on.
    Node& target(std::string_view component, std::string_view fields) {
        return build(fmt::format(R"({{"name": "target", "components": {{
            "Animation": {{"clips": ["Clips/left", "Clips/right"], "playAutomatically": false}},
            "{}": {}}}}})",
                                 component, fields));
    }

    // States go by the clip's short name, "left" and not "Clips/left". The name has to exist, as
    // the result is dereferenced unchecked.
    static AnimationState& state(Node& node, std::string_view name) {
        return *node.get<Animation>()->state(name);
    }
};

TEST_F(TargetClips, ARoundPlaysItsClipsInTurnAfterItsDelayAndOtherRoundsPlayNothing) {
    // Round 2 lists its clips the other way round from the Animation, so the order seen below can
    // only come from the round.
    Node& node = target("RoundAnimation", R"({"rounds": [
        {"round": 2, "clips": ["Clips/right", "Clips/left"], "delay": 0.5},
        {"round": 3, "clips": ["Clips/right"], "speed": -1}]})");
    RoundAnimation& rounds = *node.get<RoundAnimation>();
    Animation& animation = *node.get<Animation>();
    runFrames(1);

    rounds.PlayRoundAnim(1);
    runSeconds(1);
    EXPECT_FALSE(animation.isPlaying()) << "a round without clips plays nothing";

    rounds.PlayRoundAnim(2);
    runSeconds(0.3f);
    EXPECT_FALSE(animation.isPlaying()) << "it waits its delay";
    rounds.IsPause = true;
    runSeconds(2);
    EXPECT_FALSE(animation.isPlaying()) << "a paused round holds the delay";
    rounds.IsPause = false;
    // 0.3 s before the pause and 0.35 s after it make 0.65 s, past the delay of 0.5. The two
    // paused seconds do not count.
    runSeconds(0.35f);
    EXPECT_TRUE(animation.isPlaying("right"));
    // The first clip lasts a second and began about 0.15 s ago, so by now the second one has taken
    // over. It is over in turn after another 1.2 s.
    runSeconds(1);
    EXPECT_TRUE(animation.isPlaying("left")) << "the second clip follows the first";
    runSeconds(1.2f);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(TargetClips, ANegativeSpeedPlaysTheClipsFromTheirEnds) {
    Node& node =
        target("RoundAnimation", R"({"rounds": [{"round": 3, "clips": ["Clips/right"], "speed": -1}]})");
    runFrames(1);
    node.get<RoundAnimation>()->PlayRoundAnim(3);
    runSeconds(0.3f);
    ASSERT_TRUE(node.get<Animation>()->isPlaying("right"));
    EXPECT_FLOAT_EQ(state(node, "right").speed, -1);
    // Played backwards from x 1, the clip is at about 0.7 after 0.3 s. The slack is a little more
    // than the 0.1 that one frame moves it.
    EXPECT_NEAR(node.localPosition().x, 0.7f, 0.15f) << "on its way back from the end";
}

TEST_F(TargetClips, ADelayedClipStartsOnceFromItsPointAndAPauseHoldsTheDelay) {
    Node& node = target("AnimationExt", R"({"delay": 1, "speed": 0.5, "normalizedTime": 0.5})");
    AnimationExt& ext = *node.get<AnimationExt>();
    Animation& animation = *node.get<Animation>();
    runSeconds(0.5f);
    ext.IsPause = true;
    runSeconds(2);
    EXPECT_FALSE(animation.isPlaying()) << "held";
    ext.IsPause = false;
    // 0.5 s before the pause and 0.3 s now make 0.8 s of the delay of 1. The next 0.4 s brings it
    // to 1.2 s, so the clip has then run for about 0.2 s.
    runSeconds(0.3f);
    EXPECT_FALSE(animation.isPlaying()) << "half a second of the delay is left";
    runSeconds(0.4f);
    ASSERT_TRUE(animation.isPlaying("left")) << "the first clip";
    EXPECT_FLOAT_EQ(state(node, "left").speed, 0.5f);
    // The clip enters at its middle, x -0.5, and moves on towards -1: 0.2 s at half speed brings
    // it to about -0.6.
    EXPECT_LT(node.localPosition().x, -0.5f) << "from halfway";
    // The second half of a one-second clip takes a whole second at half speed, and about 1.3 s
    // have passed since it started.
    runSeconds(1.1f);
    EXPECT_FALSE(animation.isPlaying()) << "and only once";
}

TEST_F(TargetClips, WithoutADelayTheClipStartsAtOnce) {
    Node& node = target("AnimationExt", "{}");
    runFrames(1);
    EXPECT_TRUE(node.get<Animation>()->isPlaying("left"));
}

} // namespace
