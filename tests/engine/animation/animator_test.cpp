/*
 * Steps an Animator through a small controller of states and checks which state it is in and what
 * its clips leave on the lid's lamp. The fixture registers the controller, gift builds a node that
 * uses it, and tests set parameters between frames, because transitions are taken only as frames
 * run. Bools, integers and triggers share one set of parameters, and the state begins as an empty
 * name until the first frame. RestoreTest swaps in a controller of its own to compare the two
 * settings of "restore".
 */
#include "engine/animation/animator.h"

#include "lamp.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using lamp::Lamp;
using testing::ElementsAre;
using testing::HasSubstr;

class AnimatorTest : public lamp::LampStage {
protected:
    AnimatorTest() {
        addClip("Clips/open", R"({"tracks": {"lid": {"Lamp.brightness": [[0, 0], [0.25, 1]]}}})");
        // The order of the states matters, since the first one written is the entry. Code can be
        // reached only through anyState, and Open plays its clip at double speed.
        addResource("UI/gift.animator.json", R"({
            "states": {
                "Closed": {"transitions": [{"to": "Opening", "when": {"OpenGift": true}, "unless": {"IsLocked": true}}]},
                "Opening": {"clip": "Clips/open", "transitions": [{"to": "Open", "atEnd": true}]},
                "Open": {"clip": {"wrap": "Loop", "tracks": {"lid": {"Lamp.count": [[0, 0], [1, 10]]}}}, "speed": 2,
                         "transitions": [{"to": "Closed", "when": {"Shut": true}}]},
                "Code": {"transitions": [{"to": "Closed", "when": {"Back": true}}]}
            },
            "anyState": [{"to": "Code", "when": {"State": 3}}]
        })");
    }

    // The controller is named without its ".animator.json" ending. The lamp sits on the child
    // "lid", the path that the clips' tracks use.
    Node& gift(std::string_view controller = "UI/gift") {
        return build(fmt::format(R"({{"components": {{"Animator": {{"controller": "{}"}}}},
                                     "children": [{{"name": "lid", "components": {{"Lamp": {{}}}}}}]}})",
                                 controller));
    }
};

TEST_F(AnimatorTest, TakesTransitionsOnBoolsTriggersAndTheEndOfAClip) {
    Node& node = gift();
    Animator& animator = node.require<Animator>();
    EXPECT_EQ(animator.stateName(), "") << "it has not begun";
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Closed") << "the first state is the entry";

    animator.setBool("IsLocked", true);
    animator.setTrigger("OpenGift");
    // The trigger satisfies "when", but IsLocked blocks the transition through "unless". A blocked
    // transition must leave the trigger set, or unlocking later would not open the gift.
    runFrames(2);
    EXPECT_EQ(animator.stateName(), "Closed") << "unless holds";
    EXPECT_TRUE(animator.getBool("OpenGift")) << "a trigger waits to be used";

    animator.setBool("IsLocked", false);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Opening");
    EXPECT_FALSE(animator.getBool("OpenGift")) << "the transition used the trigger";
    EXPECT_NEAR(lampOf(node, "lid").brightness, 0.4f, within) << "it plays in the frame that takes it";
    // The clip lasts 0.25 seconds: one frame gave 0.1 / 0.25 = 0.4, and three reach its end. The
    // state is still Opening then, as the atEnd transition is taken on the frame after the one
    // that ends the clip.
    runFrames(2);
    EXPECT_EQ(animator.stateName(), "Opening");
    EXPECT_FLOAT_EQ(lampOf(node, "lid").brightness, 1);
    // The new state moves in the frame that enters it: 0.1 seconds at speed 2 is 0.2 of a clip
    // that counts to 10, hence 2.
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Open") << "once its clip has ended";
    EXPECT_FLOAT_EQ(lampOf(node, "lid").brightness, 1) << "what the next state does not drive stays";
    EXPECT_EQ(lampOf(node, "lid").count, 2) << "at the state's speed of 2";

    animator.setBool("Shut", true);
    runFrames(1);
    animator.setBool("Shut", false);
    // Back in Closed with IsLocked false, a trigger still set would lead to Opening on the next
    // frame.
    runFrames(3);
    EXPECT_EQ(animator.stateName(), "Closed") << "the trigger was used once only";
}

TEST_F(AnimatorTest, AnAnyStateTransitionIsTakenOnceForEachChangeOfItsParameters) {
    Node& node = gift();
    Animator& animator = node.require<Animator>();
    animator.setInteger("State", 3);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Code");

    animator.setBool("Back", true);
    // Back leads out of Code to Closed. Without the memory that State was already answered,
    // anyState would pull the animator into Code again on the second frame.
    runFrames(2);
    EXPECT_EQ(animator.stateName(), "Closed") << "State is still 3, but that was answered";
    animator.setBool("Back", false);
    animator.setInteger("State", 3);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Closed") << "setting the same value changes nothing";

    // State is 3 on the frames before and after, so comparing values from frame to frame would see
    // no change. The calls themselves count, which makes going away and back a new request.
    animator.setInteger("State", 1);
    animator.setInteger("State", 3);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Code");
    EXPECT_EQ(animator.getInteger("State"), 3);
}

TEST_F(AnimatorTest, BeginsAfreshEachTimeItIsSwitchedOnWithTheParametersItHad) {
    Node& node = gift();
    Animator& animator = node.require<Animator>();
    // A trigger set before the first frame is kept, and that one frame both enters Closed and
    // takes its transition.
    animator.setTrigger("OpenGift");
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Opening");
    animator.setBool("IsLocked", true);

    node.setActive(false);
    EXPECT_EQ(animator.stateName(), "");
    // Asked for while the node is off, the state is kept as the starting point for the next time
    // it is switched on.
    animator.play("Open");
    node.setActive(true);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Open") << "where it was asked to begin";
    EXPECT_TRUE(animator.getBool("IsLocked"));

    // Asked for while the node is on, the state does not outlast switching off: the animator
    // begins at Closed again. The unknown name only logs an error.
    animator.play("Open");
    animator.play("Nowhere");
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("no state \"Nowhere\"")));
    node.setActive(false);
    node.setActive(true);
    runFrames(1);
    EXPECT_EQ(animator.stateName(), "Closed");
}

/// A controller whose two states drive different fields, with or without putting back the other's.
struct Restoring {
    // Used as the test's name suffix, so it must be unique and made of letters and digits.
    std::string name;
    bool restore;
    float brightnessAfter;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RestoreTest : public AnimatorTest, public testing::WithParamInterface<Restoring> {};

TEST_P(RestoreTest, PutsBackWhatOnlyOtherStatesDrove) {
    // The bool is formatted as true or false, which is valid JSON as it stands. Lit drives only
    // brightness and Counting only count, so brightness after the change depends on "restore"
    // alone: 0, its value before Lit, or the 1 that Lit left.
    addResource("UI/lamp.animator.json", fmt::format(R"({{
        "restore": {},
        "states": {{
            "Lit": {{"clip": {{"tracks": {{"lid": {{"Lamp.brightness": 1}}}}}},
                    "transitions": [{{"to": "Counting", "when": {{"Count": true}}}}]}},
            "Counting": {{"clip": {{"tracks": {{"lid": {{"Lamp.count": 5}}}}}}, "speed": -1}}
        }}
    }})",
                                                     GetParam().restore));
    Node& node = gift("UI/lamp");
    runFrames(1);
    EXPECT_FLOAT_EQ(lampOf(node, "lid").brightness, 1);
    node.require<Animator>().setBool("Count", true);
    runFrames(1);
    EXPECT_EQ(lampOf(node, "lid").count, 5);
    EXPECT_FLOAT_EQ(lampOf(node, "lid").brightness, GetParam().brightnessAfter);
}

INSTANTIATE_TEST_SUITE_P(Animator, RestoreTest,
                         testing::Values(Restoring{"Restores", true, 0}, Restoring{"Keeps", false, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AnimatorTest, ADamagedControllerIsOneErrorNamingItsFile) {
    addResource("UI/torn.animator.json", R"({"states": {"A": {"transitions": [{"to": "B"}]}}})");
    // The node is still built; only its controller is missing, and the frames below must run
    // without one.
    Node& node = gift("UI/torn");
    EXPECT_THAT(log.takeErrors(), ElementsAre(testing::AllOf(HasSubstr("UI/torn.animator.json"),
                                                             HasSubstr("\"B\", which is no state"))));
    runFrames(2);
    EXPECT_EQ(node.require<Animator>().stateName(), "") << "with no controller it plays nothing";
}

} // namespace
} // namespace engine
