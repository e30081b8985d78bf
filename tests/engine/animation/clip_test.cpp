/*
 * Checks how clip files are read into tracks and events, what value a track gives at a time, and
 * which faults are refused. Clips are registered as resources and loaded through the same cache as
 * in play, so no node is built and no frame is needed to evaluate them. Two tables carry most
 * cases: Evaluation rows hold a clip with exactly one track, and Damage rows hold a clip that must
 * fail to load. One test builds a clip in code instead, where keys may come in another order than
 * in a file.
 */
#include "engine/animation/animation_clip.h"

#include "engine/assets/asset_source.h"
#include "engine/math/rotation.h"
#include "lamp.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class ClipTest : public lamp::LampStage {
protected:
    // Each call makes a new path, such as "Clips/made1" and then "Clips/made2", so a test that
    // asks for two clips does not load the first one again. The result is null when the JSON does
    // not fit.
    std::shared_ptr<AnimationClip> clipOf(std::string_view json) {
        const std::string path = "Clips/made" + std::to_string(++made);
        addClip(path, json);
        return resources().load<AnimationClip>(path);
    }

private:
    int made = 0;
};

/// One track written in a clip, and what it gives at a moment: the element asked for of its value.
struct Evaluation {
    // Becomes part of the test's name, so it needs to be unique in the table and free of spaces.
    std::string name;
    std::string clip;
    float time;
    float expected;
    // Rows that leave this out read the first element. A track that drives a single element is
    // read at that element's own index: 2 for rotation.z, 3 for alpha.
    int element = 0;
};

class TrackEvaluation : public ClipTest, public testing::WithParamInterface<Evaluation> {};

TEST_P(TrackEvaluation, GivesTheValueOfItsKeysAtThatTime) {
    const Evaluation& row = GetParam();
    const auto clip = clipOf(row.clip);
    ASSERT_NE(clip, nullptr);
    // The check below looks at the first track only, so a row with more would leave the others
    // untested.
    ASSERT_EQ(clip->tracks().size(), 1u);
    EXPECT_NEAR(clip->tracks().front().valueAt(row.time)[row.element], row.expected, within);
}

// An easing belongs to the key it leads to and shapes the stretch before it. QuadIn at half time
// gives 0.25 of 10, so 2.5, and QuadOut gives 0.75, so 7.5. A key's own easing goes before the
// clip's: Linear from 10 down to 0 is 5 halfway. Bools and "active" step even when a key asks for
// Linear. Angles are not wrapped, so 0.75 of 720 is 540. A colour given as three numbers has an
// alpha of 1.
INSTANTIATE_TEST_SUITE_P(
    Clip, TrackEvaluation,
    testing::Values(
        Evaluation{"Linear", R"({"tracks": {"a": {"position": [[0, 0], [1, 10]]}}})", 0.25f, 2.5f, 2},
        Evaluation{"KeyedEasing", R"({"tracks": {"a": {"position": [[0, 0], [1, 10, "QuadIn"]]}}})", 0.5f,
                   2.5f},
        Evaluation{"ClipEasing",
                   R"({"ease": "QuadOut", "tracks": {"a": {"scale": [[0, 0], [1, 10], [2, 0, "Linear"]]}}})",
                   0.5f, 7.5f},
        Evaluation{"KeyOverClipEasing", R"({"tracks": {"a": {"scale": [[0, 0], [1, 10], [2, 0, "Linear"]]}},
                                           "ease": "QuadOut"})",
                   1.5f, 5},
        Evaluation{"BeforeTheFirstKey", R"({"tracks": {"a": {"position": [[0.5, 1], [1, 3]]}}})", 0, 1},
        Evaluation{"AfterTheLastKey", R"({"tracks": {"a": {"position": [[0.5, 1], [1, 3]]}}})", 5, 3},
        Evaluation{"StepHoldsUntilItsKey", R"({"tracks": {"a": {"position": [[0, 0], [1, 10, "Step"]]}}})",
                   0.99f, 0},
        Evaluation{"StepJumpsAtItsKey", R"({"tracks": {"a": {"position": [[0, 0], [1, 10, "Step"]]}}})", 1,
                   10},
        Evaluation{"BoolsStep", R"({"tracks": {"a": {"Lamp.lit": [[0, false], [1, true]]}}})", 0.9f, 0},
        Evaluation{"ActiveSteps", R"({"tracks": {"a": {"active": [[0, 0], [1, 1, "Linear"]]}}})", 0.9f, 0},
        Evaluation{"EulerWindsPast360", R"({"tracks": {"a": {"rotation.z": [[0, 0], [1, 720]]}}})", 0.75f,
                   540, 2},
        Evaluation{"OneElementOfAColour", R"({"tracks": {".": {"Lamp.tint.a": [[0, 0], [2, 1]]}}})", 1, 0.5f,
                   3},
        Evaluation{"ABareValueHolds", R"({"tracks": {".": {"Lamp.tint": "#00ff0080"}}})", 3, 128.0f / 255, 3},
        Evaluation{"AShortListKeepsAlpha", R"({"tracks": {".": {"Lamp.tint": [0.2, 0.4, 0.6]}}})", 0, 1, 3}),
    [](const auto& info) { return info.param.name; });

TEST_F(ClipTest, ReadsWhatEachTrackDrivesItsWrapItsEventsAndItsLength) {
    const auto clip = clipOf(R"({
        "wrap": "PingPong",
        "tracks": {
            "panel/star": {"rotation.z": [[0.3, 360], [0.8, 0]], "Lamp.offset.y": 2, "active": true},
            ".": {"Switch.enabled": [[0, true], [1.2, false]]}
        },
        "events": [{"time": 1.5, "node": "panel", "call": "Lamp.ring", "argument": 3}],
        "length": 1
    })");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
    // The length is the latest of the written length of 1, the last key at 1.2 and the last event
    // at 1.5, so a short "length" cannot cut anything off.
    EXPECT_FLOAT_EQ(clip->length(), 1.5f) << "the last event outlasts the length given";
    const auto& tracks = clip->tracks();
    ASSERT_EQ(tracks.size(), 4u);
    // Tracks keep the order in which they are written, which the indices below rely on: three for
    // "panel/star", then the one for the node itself.
    EXPECT_EQ(tracks[0].path, "panel/star");
    EXPECT_EQ(tracks[0].property, AnimationTrack::Property::EulerAngles);
    EXPECT_EQ(tracks[0].axis, 2);
    EXPECT_EQ(tracks[1].property, AnimationTrack::Property::Field);
    EXPECT_EQ(tracks[1].component, "Lamp");
    EXPECT_EQ(tracks[1].field, "offset");
    EXPECT_EQ(tracks[1].axis, 1);
    EXPECT_EQ(tracks[2].property, AnimationTrack::Property::Active);
    EXPECT_EQ(tracks[3].field, "enabled");
    // A key without an easing holds the value before it until its own time.
    EXPECT_FALSE(tracks[3].keys.back().easing.has_value()) << "bools step";
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].node, "panel");
    // The number in the file arrives as text, since actions take a string.
    EXPECT_EQ(clip->events()[0].argument, "3");
}

TEST_F(ClipTest, TracksAddedInCodeTurnTheShorterWayAndLengthenTheClip) {
    AnimationClip clip;
    AnimationTrack turn{"bone", AnimationTrack::Property::Rotation};
    const Quat quarter = fromEuler({0, 90, 0});
    // Out of order, and the second key the other way round the sphere from the first: the same turn.
    turn.keys = {{2, {-quarter.x, -quarter.y, -quarter.z, -quarter.w}}, {0, {0, 0, 0, 1}}};
    clip.addTrack(turn);
    clip.addEvent({0.5f, ".", "Lamp.ring", ""});

    EXPECT_FLOAT_EQ(clip.length(), 2);
    const Vec4 halfway = clip.tracks().front().valueAt(1);
    // Quat takes w first, while the track's value has it last; passing the elements straight
    // through would give another turn.
    const Quat between{halfway.w, halfway.x, halfway.y, halfway.z};
    EXPECT_NEAR(signedAngle(toEuler(between).y), 45, 0.01f);
    // A track without keys has no value to give at any time, so it is refused when added.
    EXPECT_THROW(clip.addTrack({"empty"}), std::invalid_argument);
}

/// A clip file that does not fit, and what its one error says.
struct Damage {
    std::string name;
    std::string json;
    // A part of the message, not the whole of it, so wording around it may change.
    std::string problem;
};

class DamagedClip : public ClipTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedClip, GivesOneErrorThatNamesTheFileAndNoClip) {
    addClip("Clips/torn", GetParam().json);
    // Loaded twice on purpose: the failure is remembered, so the second call gives null again
    // without a second error, which the exact match on one error below checks.
    EXPECT_EQ(resources().load<AnimationClip>("Clips/torn"), nullptr);
    EXPECT_EQ(resources().load<AnimationClip>("Clips/torn"), nullptr);
    EXPECT_THAT(log.takeErrors(),
                ElementsAre(AllOf(HasSubstr("Clips/torn.clip.json"), HasSubstr(GetParam().problem))));
}

// The reader checks tracks against the registered components, so Lantern is unknown as a component
// while Lamp is known and only its field "glow" is not. A label is text, which tracks cannot
// drive. Keys that go back in time are an error in a file, although addTrack accepts them in code
// and sorts them.
INSTANTIATE_TEST_SUITE_P(
    Clip, DamagedClip,
    testing::Values(
        Damage{"NoJson", R"({"tracks": )", "this is no JSON"},
        Damage{"UnknownKey", R"({"loop": true})", "a clip has only"},
        Damage{"UnknownProperty", R"({"tracks": {"a": {"colour": 1}}})", "\"colour\" is neither"},
        Damage{"UnknownComponent", R"({"tracks": {"a": {"Lantern.flame": 1}}})", "\"Lantern\""},
        Damage{"UnknownField", R"({"tracks": {"a": {"Lamp.glow": 1}}})", "Lamp has no"},
        Damage{"FieldOfAnotherType", R"({"tracks": {"a": {"Lamp.label": 1}}})", "\"label\""},
        Damage{"ElementOfANumber", R"({"tracks": {"a": {"Lamp.brightness.x": 1}}})", "no element"},
        Damage{"UnknownEasing", R"({"tracks": {"a": {"scale": [[0, 1], [1, 2, "Bounce"]]}}})",
               "\"Bounce\" is no easing"},
        Damage{"KeysGoingBack", R"({"tracks": {"a": {"scale": [[1, 1], [0, 2]]}}})", "forward in time"},
        Damage{"UnknownWrap", R"({"wrap": "Forever"})", "\"Forever\" is not one of"},
        Damage{"CallWithoutKind", R"({"events": [{"time": 0, "call": "ring"}]})", "Component.action"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace engine
