/*
 * Runs the Animation component over whole frames on lamp nodes built from JSON and checks what
 * reaches fields, switches and actions. The fixture's constructor registers the shared clips
 * first, since the nodes name them by path; a test then builds a node, runs frames and reads the
 * Lamp, the node or an AnimationState. Frames last a tenth of a second, so expected numbers come
 * from counting them: brightness that rises from 0 to 1 in a second stands at 0.3 after three. The
 * count carries on through a test, so adding a frame early shifts every later expectation that
 * depends on the playhead.
 */
#include "engine/animation/animation.h"

#include "engine/scene/time.h"
#include "lamp.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using lamp::Lamp;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AnimationTest : public lamp::LampStage {
protected:
    AnimationTest() {
        // Brightness from 0 to 1 over a second, the bulb switched on halfway, the lamp's alpha faded in.
        addClip("Clips/glow", R"({"tracks": {
            ".": {"Lamp.brightness": [[0, 0], [1, 1]], "Lamp.tint.a": [[0, 0], [1, 1]], "Lamp.lit": [[0, false], [0.5, true]]},
            "bulb": {"active": [[0, false], [0.5, true]], "Switch.enabled": [[0, false], [0.5, true]]}
        }})");
        // The single number given for a position fills its elements, so x runs from 0 to 2 while
        // brightness is held at 0. The position keys are what make this clip a second long.
        addClip("Clips/dim", R"({"tracks": {".": {"Lamp.brightness": 0, "position": [[0, 0], [1, 2]]}}})");
        // Both tracks are bare values with no key times, so the written length is what keeps this
        // clip playing beyond the cross-fade test's eleven frames.
        addClip("Clips/bright",
                R"({"length": 2, "tracks": {".": {"Lamp.brightness": 1, "Lamp.tint.g": 1}}})");
    }

    /// A lamp with a bulb below it, playing the clips named; "glow" is its default.
    Node& lampWith(std::string_view animation) {
        // Doubled braces come out as single ones in the JSON. The text passed in is not parsed for
        // braces, so callers write theirs once. The label is set so that a test can see that a
        // field without a track keeps its value.
        return build(fmt::format(R"({{"components": {{"Lamp": {{"label": "kept"}}, "Animation": {}}},
                                     "children": [{{"name": "bulb", "components": {{"Switch": {{}}}}}}]}})",
                                 animation));
    }
};

TEST_F(AnimationTest, ADefaultClipDrivesFieldsSwitchesAndOneElementAndLeavesTheRest) {
    Node& node = lampWith(R"({"clip": "Clips/glow"})");
    Lamp& lamp = lampOf(node);
    Node& bulb = *node.find("bulb");
    runFrames(1);
    EXPECT_TRUE(node.require<Animation>().isPlaying("glow")) << "it plays as it is switched on";
    EXPECT_FALSE(bulb.isActiveSelf());
    runFrames(2);
    EXPECT_NEAR(lamp.brightness, 0.3f, within) << "it moves from where it started, a frame at a time";
    EXPECT_FALSE(lamp.lit);
    runFrames(3);
    EXPECT_NEAR(lamp.brightness, 0.6f, within);
    EXPECT_TRUE(lamp.lit);
    EXPECT_TRUE(bulb.isActiveSelf());
    EXPECT_TRUE(bulb.require<lamp::Switch>().isEnabled());
    EXPECT_NEAR(lamp.tint.a, 0.6f, within);
    EXPECT_EQ(lamp.tint.withAlpha(1), colors::red) << "only alpha is driven";
    EXPECT_EQ(lamp.label, "kept");
    EXPECT_EQ(lamp.animatedCount, 6) << "told once a frame";

    // Eleven frames in all carry the clip past its one second. Brightness stays at 1 while the
    // playhead is back at 0, so stopping rewinds the state without posing the lamp again.
    runFrames(5);
    EXPECT_FALSE(node.require<Animation>().isPlaying()) << "a clip that plays once stops at its end";
    EXPECT_FLOAT_EQ(lamp.brightness, 1) << "showing its last frame";
    EXPECT_FLOAT_EQ(node.require<Animation>().state("glow")->time(), 0) << "and is rewound";
}

TEST_F(AnimationTest, WaitsToBeAskedWithoutPlayAutomaticallyAndStopsWhenSwitchedOff) {
    Node& node = lampWith(R"({"clip": "Clips/glow", "playAutomatically": false})");
    Animation& animation = node.require<Animation>();
    runFrames(2);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(lampOf(node).brightness, 0);

    EXPECT_TRUE(animation.play());
    runFrames(2);
    // No frame runs after this, so the stop and the rewind from 0.2 must happen within the call
    // itself.
    node.setActive(false);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(animation.state("glow")->time(), 0);
    EXPECT_FALSE(animation.play("missing"));
}

TEST_F(AnimationTest, ACrossFadeBlendsFromTheStateFadingOutAndFromThePresentPose) {
    Node& node = lampWith(R"({"clips": ["Clips/dim", "Clips/bright"], "playAutomatically": false})");
    Animation& animation = node.require<Animation>();
    Lamp& lamp = lampOf(node);
    animation.play("dim");
    runFrames(5);
    ASSERT_NEAR(node.localPosition().x, 1, within);

    // The fade lasts one second, so four frames give the new clip a weight of 0.4. Brightness goes
    // from dim's 0 to 1 and stands at 0.4; tint.g has no track in dim and starts from the 0 of
    // red. The position belongs to dim alone, which plays on during the fade: 0.9 of its second
    // times 2 is 1.8, with no weight taken off.
    animation.crossFade("bright", 1);
    runFrames(4);
    EXPECT_TRUE(animation.isPlaying("bright"));
    EXPECT_NEAR(lamp.brightness, 0.4f, within) << "four tenths of the way from one clip to the other";
    EXPECT_NEAR(lamp.tint.g, 0.4f, within) << "and from where it was, which only one clip drives";
    EXPECT_NEAR(node.localPosition().x, 1.8f, within) << "what only the clip fading out drives follows it";
    // Eleven frames since the fade began take it past its end, and dim reached its own end on the
    // way, leaving x at 2. Its rewind to 0 must not move the node back.
    runFrames(7);
    EXPECT_FLOAT_EQ(lamp.brightness, 1);
    EXPECT_FLOAT_EQ(lamp.tint.g, 1);
    EXPECT_NEAR(node.localPosition().x, 2, within) << "and stays as it was left";
    EXPECT_FLOAT_EQ(animation.state("dim")->time(), 0) << "rewound once out of view";
}

TEST_F(AnimationTest, QueuedStatesPlayWhenThoseBeforeThemEnd) {
    addClip("Clips/short", R"({"tracks": {".": {"Lamp.count": [[0, 0], [0.25, 3]]}}})");
    Node& node = lampWith(R"({"clips": ["Clips/short", "Clips/dim"], "playAutomatically": false})");
    Animation& animation = node.require<Animation>();
    // The return value says that the name is known, and the first call has nothing to wait for.
    // The clip of 0.25 seconds is over within three frames, dim then needs its full second, and
    // the second "short" is under way by the fourteenth frame and over by the seventeenth.
    EXPECT_TRUE(animation.playQueued("short")) << "with nothing playing, it plays at once";
    EXPECT_TRUE(animation.playQueued("dim"));
    EXPECT_TRUE(animation.playQueued("short"));
    runFrames(3);
    EXPECT_TRUE(animation.isPlaying("dim"));
    EXPECT_EQ(lampOf(node).count, 3);
    runFrames(11);
    EXPECT_TRUE(animation.isPlaying("short"));
    runFrames(3);
    EXPECT_FALSE(animation.isPlaying());

    animation.play("short");
    animation.playQueued("dim");
    // This second play must drop the queued dim. The short clip is over after three frames; were
    // dim still queued, its second would not be up by the fifth and isPlaying would be true.
    animation.play("short");
    runFrames(5);
    EXPECT_FALSE(animation.isPlaying()) << "playing forgets the queue";
}

TEST_F(AnimationTest, SamplingPosesAtOnceAndRewindingGoesBackToTheStart) {
    Node& node = lampWith(R"({"clips": ["Clips/glow", "Clips/bright"], "playAutomatically": false})");
    Animation& animation = node.require<Animation>();
    Lamp& lamp = lampOf(node);
    // Moving the playhead alone shows nothing; sample is what writes the pose to the lamp, and it
    // does so without starting the state.
    animation.state("glow")->setNormalizedTime(0.25f);
    animation.sample("glow");
    EXPECT_FLOAT_EQ(lamp.brightness, 0.25f) << "without a frame";
    EXPECT_FALSE(animation.isPlaying());

    // Both states take part here: glow gives brightness 0.25 and bright gives 1, and glow wins as
    // the earlier in the list. The green of 1 can come only from bright, which shows that it was
    // sampled too.
    animation.sample();
    EXPECT_FLOAT_EQ(lamp.brightness, 0.25f) << "with none playing, the earlier state has the last word";
    EXPECT_FLOAT_EQ(lamp.tint.g, 1);

    animation.rewind();
    animation.sample("glow");
    EXPECT_FLOAT_EQ(lamp.brightness, 0);
    animation.play("glow");
    // With glow playing, sample without a name leaves bright out. Its brightness would otherwise
    // not matter, but the 0 read below is glow's rewound start, not the 0.4 of the last frame.
    runFrames(4);
    animation.rewind("glow");
    animation.sample();
    EXPECT_FLOAT_EQ(lamp.brightness, 0) << "the playing state only";
}

TEST_F(AnimationTest, ANegativeSpeedPlaysFromTheEndBack) {
    Node& node =
        lampWith(R"({"clips": {"fade": {"clip": "Clips/glow", "speed": -2}}, "playAutomatically": false})");
    Animation& animation = node.require<Animation>();
    AnimationState& fade = *animation.state("fade");
    // Playing backwards from 0 would be over at once, so the playhead is put at the end first. At
    // speed -2 two frames take off 0.4 and leave 0.6; the next four would take off 0.8, so the
    // state stops at 0 and shows that pose.
    fade.setNormalizedTime(1);
    animation.play("fade");
    runFrames(2);
    EXPECT_NEAR(lampOf(node).brightness, 0.6f, within);
    runFrames(4);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(lampOf(node).brightness, 0);
}

TEST_F(AnimationTest, EventsCallActionsOnTheirNodesOnceEachOnEveryRound) {
    addClip("Clips/ring", R"({"wrap": "Loop", "length": 1, "events": [
        {"time": 0.25, "call": "Lamp.ring", "argument": "here"},
        {"time": 0.75, "node": "bulb", "call": "Lamp.ring", "argument": "there"}]})");
    Node& node = build(R"({"components": {"Lamp": {}, "Animation": {"clip": "Clips/ring"}},
                           "children": [{"name": "bulb", "components": {"Lamp": {}}}]})");
    // Each frame now moves the clip by 0.3, more than the distance to some events, so they are met
    // by being stepped over. Seven frames cover 2.1 seconds: "here" falls at 0.25 and 1.25,
    // "there" at 0.75 and 1.75, and a third round's 2.25 is not reached.
    time::setScale(3);
    runFrames(7);
    EXPECT_THAT(lampOf(node).rings, ElementsAre("here", "here"));
    EXPECT_THAT(lampOf(node, "bulb").rings, ElementsAre("there", "there"));
}

TEST_F(AnimationTest, AnEventThatReachesNothingIsLoggedAndPlayGoesOn) {
    addClip("Clips/astray", R"({"events": [{"time": 0.05, "node": "gone", "call": "Lamp.ring"},
        {"time": 0.1, "call": "Lamp.hum"}, {"time": 0.15, "call": "Lamp.ring", "argument": "heard"}]})");
    Node& node = build(R"({"components": {"Lamp": {}, "Animation": {"clip": "Clips/astray"}}})");
    // Two frames cover 0.2 seconds and so all three events. The two errors come in event order,
    // and the last event still rings because a failed call does not end the playback.
    runFrames(2);
    EXPECT_THAT(log.takeErrors(),
                ElementsAre(HasSubstr("\"gone\", which is not there"), HasSubstr("Lamp.hum")));
    EXPECT_THAT(lampOf(node).rings, ElementsAre("heard"));
}

TEST_F(AnimationTest, RealTimeIgnoresSlowMotion) {
    Node& slow = lampWith(R"({"clip": "Clips/glow"})");
    Node& steady = lampWith(R"({"clip": "Clips/glow", "realTime": true})");
    // Four frames are 0.4 seconds of real time but 0.2 of scaled time, and brightness equals the
    // seconds played.
    time::setScale(0.5f);
    runFrames(4);
    EXPECT_NEAR(lampOf(slow).brightness, 0.2f, within);
    EXPECT_NEAR(lampOf(steady).brightness, 0.4f, within);
}

TEST_F(AnimationTest, ATemplateTunesItsStatesAndEachCopyHasItsOwn) {
    addResource("Props/lamp.json", R"({"components": {"Lamp": {}, "Animation": {
        "clips": ["Clips/glow", {"clip": "Clips/dim", "wrap": "Loop"}],
        "playAutomatically": false}}})");
    // The clips written here are merged by state name into the template's list: glow keeps its
    // clip and changes its settings, dim is untouched, and pulse is new and goes last. The clip of
    // pulse is written in place and has no file.
    Node& node = build(R"({"template": "Props/lamp", "components": {"Animation": {"clips": {
        "glow": {"speed": 0.5, "wrap": "PingPong"},
        "pulse": {"clip": {"wrap": "Loop", "tracks": {".": {"Lamp.brightness": [[0, 0], [0.4, 1]]}}}}}}}})");
    Node& other = build(R"({"template": "Props/lamp"})");
    Animation& animation = node.require<Animation>();

    std::vector<std::string> names;
    for (const AnimationState* state : animation.states())
        names.push_back(state->name());
    EXPECT_THAT(names, ElementsAre("glow", "dim", "pulse"));
    EXPECT_FLOAT_EQ(animation.state("glow")->speed, 0.5f);
    EXPECT_EQ(animation.state("glow")->wrapMode, WrapMode::PingPong);
    EXPECT_EQ(animation.state("dim")->wrapMode, WrapMode::Loop);
    EXPECT_EQ(other.require<Animation>().state("glow")->wrapMode, WrapMode::Once);

    animation.play("pulse");
    // Two frames are half of the 0.4 seconds that pulse lasts.
    runFrames(2);
    EXPECT_NEAR(lampOf(node).brightness, 0.5f, within);
    EXPECT_FALSE(other.require<Animation>().isPlaying());
}

TEST_F(AnimationTest, AMissingClipIsOneErrorNamingTheTemplateAndTheRestPlays) {
    addClip("Clips/torn", "{");
    Node& node = lampWith(R"({"clips": ["Clips/absent", "Clips/torn", "Clips/glow"]})");
    // Each bad entry gives its own error, in list order, and leaves no state behind, so the only
    // one left is glow.
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("needs \"Clips/absent\", which is missing"),
                                              HasSubstr("Clips/torn.clip.json")));
    EXPECT_THAT(node.require<Animation>().states(), testing::SizeIs(1));
    EXPECT_TRUE(node.require<Animation>().play("glow"));
    runFrames(3);
    EXPECT_NEAR(lampOf(node).brightness, 0.3f, within);
}

TEST_F(AnimationTest, AClipReadBadlyInATemplateNamesTheTemplate) {
    // A clip written in place has no file of its own to name, so the error carries the template's
    // path. Unlike a missing clip file, it makes the build throw.
    EXPECT_THROW(lampWith(R"({"clip": {"tracks": {".": {"Lamp.glow": 1}}}})"), std::runtime_error);
    EXPECT_THAT(log.takeErrors(),
                ElementsAre(AllOf(HasSubstr("Stage/built1.json"), HasSubstr("Lamp has no"))));
}

} // namespace
} // namespace engine
