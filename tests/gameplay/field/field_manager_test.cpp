/*
 * Follows a field's intro from its choice to the report that it is over. LoadBG picks the clip and
 * sets AttendAnimOk, PlayAttend starts it and takes the callback for its end, and JumpAttend cuts
 * it short with callbacks of its own. The manager is handed no scene node, so the fixture puts the
 * field into the static StaticObjectManager::goField before a test loads anything.
 */
#include "app/components.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "support/stage.h"

#include <set>

using namespace engine;

namespace {

/// A field whose intro object is tagged "amsound", with two intro clips of one second in the resources.
class FieldManagerTest : public support::Stage {
protected:
    FieldManagerTest() {
        registerGameComponents();
        // The single track moves the position from z 0 to z 5 in one second, which sets the
        // waiting times in the tests.
        const char* clip = R"({"tracks": {"": {"position": [[0, [0, 0, 0]], [1, [0, 0, 5]]]}}})";
        addResource("Prefabs/Environment/walk_in.clip.json", clip);
        addResource("Prefabs/Environment/fly_in.clip.json", clip);
        addResource("Prefabs/Environment/factory_jump_down.clip.json", clip);
        StaticObjectManager::goField = build(R"({"name": "GoField", "components": {"MilitaryPlugin": {}},
            "children": [{"name": "rig", "children": [{"name": "intro", "tag": "amsound",
                                                       "components": {"Animation": {}}}]}]})");
    }

    // Only the ID and the intro name vary; the other settings of both rows keep their defaults.
    void load(int fieldId, std::string_view intro) {
        ProFieldDataCfg field;
        field.ID = fieldId;
        ProFieldShapeDataCfg shape;
        shape.AttendAnim = intro;
        manager.LoadBG(field, shape);
    }

    /// Plays the intro and counts the reports that it is over.
    int played() {
        manager.PlayAttend([this](Shoot_Res_Status status) { reports.push_back(status); });
        return static_cast<int>(reports.size());
    }

    FieldManager manager;
    // PlayAttend and JumpAttend both report into this list, so an intro that reported its skip and
    // later its natural end would show up as two entries.
    std::vector<Shoot_Res_Status> reports;
};

TEST_F(FieldManagerTest, AnIntroReportsOnceWhenItEndsAndATouchSkipsItOnce) {
    load(1, "walk_in");
    EXPECT_FALSE(manager.AttendAnimOk);
    EXPECT_EQ(played(), 0);
    runSeconds(0.5f);
    EXPECT_TRUE(reports.empty());

    std::vector<ProBtnEnum> recorded;
    manager.JumpAttend([this](Shoot_Res_Status status) { reports.push_back(status); },
                       [&](ProBtnEnum button) { recorded.push_back(button); });
    // Half a second has passed already, so this runs to 1.5 seconds, beyond the clip's end. A
    // report still pending from PlayAttend would arrive in that time and break the count of one.
    runSeconds(1);
    EXPECT_EQ(reports, std::vector{Shoot_Res_Status::AttendAnim});
    EXPECT_EQ(recorded, std::vector{ProBtnEnum::BTN_JUMPATTEND});
    EXPECT_TRUE(manager.AttendAnimOk);
    // The clip ends at z 5, so zero shows that a skip neither leaves the object partway nor jumps
    // it to the last key.
    EXPECT_EQ(scene::find("GoField/rig/intro")->localPosition(), Vec3(0, 0, 0));
}

TEST_F(FieldManagerTest, AnIntroThatIsNotSkippedReportsAfterItsLength) {
    load(1, "walk_in");
    played();
    runSeconds(1.2f);
    EXPECT_EQ(reports, std::vector{Shoot_Res_Status::AttendAnim});
    EXPECT_TRUE(manager.AttendAnimOk);
}

TEST_F(FieldManagerTest, TheFactoryDescentCannotBeSkipped) {
    load(30031, "walk_in");
    EXPECT_EQ(manager.chosenIntro(), "factory_jump_down");
    // For this field the flag is true straight after loading, although the intro has yet to play,
    // so it does not tell that the intro is over.
    EXPECT_TRUE(manager.AttendAnimOk);
    played();
    // The refused skip must not use up the callback given to PlayAttend, which still has to bring
    // the one report after the clip's second.
    manager.JumpAttend([this](Shoot_Res_Status status) { reports.push_back(status); }, {});
    EXPECT_TRUE(reports.empty());
    runSeconds(1.2f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FieldManagerTest, OneOfTwoIntrosIsPickedAndAFieldWithoutOneIsReadyAtOnce) {
    std::set<std::string> picked;
    // A new manager for each load keeps the picks independent. If both names are equally likely,
    // twenty picks miss one of them about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        FieldManager another;
        ProFieldDataCfg field;
        ProFieldShapeDataCfg shape;
        shape.AttendAnim = "walk_in#fly_in";
        another.LoadBG(field, shape);
        picked.insert(another.chosenIntro());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"fly_in", "walk_in"}));

    load(1, "");
    EXPECT_TRUE(manager.AttendAnimOk);
    // PlayAttend calls back before it returns here, so the count is 1 without a frame being run.
    EXPECT_EQ(played(), 1);
}

TEST_F(FieldManagerTest, WithoutAnIntroObjectTheIntroIsDoneAtOnce) {
    scene::find("GoField/rig/intro")->setTag("");
    load(1, "walk_in");
    EXPECT_EQ(played(), 1);
    EXPECT_EQ(reports.front(), Shoot_Res_Status::AttendAnim);
}

} // namespace
