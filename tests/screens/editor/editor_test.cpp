/*
 * Covers the level editor's inspectors, their instruction texts and the adapter that starts a
 * level from an editor scene. An inspector takes a table row, shows it in editable fields and
 * writes the edits back on request. The instruction texts come from a file that is read into one
 * shared object, from which the inspectors and the error log take their wording. The last two
 * tests place the adapter before and after the boot, because it has to start its level in both
 * orders.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/install/device_info.h"
#include "data/profile/player_proxy.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/editor/challenge.h"
#include "screens/editor/field.h"
#include "screens/editor/read_json_config.h"
#include "screens/editor/target.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace QV::Editor;
using QV::Protobuf::ProChallengeData;
using QV::Protobuf::ProFieldDataCfg;
using QV::Protobuf::ProTargetDataCfg;

namespace {

class EditorTest : public support::BootedGame {
protected:
    /// Writes the instruction file and reads it.
    void readInstructions(std::string_view lines) {
        const std::filesystem::path path = DeviceInfo::PersisitFullPath(ReadJsonConfig::ConfigFile);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the file is read.
        std::ofstream(path) << lines;
        ReadJsonConfig::getInstance().ReadConfigFile();
    }

    template <class T>
    T& inspector() {
        // The doubled braces are fmt's escape for single ones; for Challenge the result is
        // {"name": "Inspector", "components": {"Challenge": {}}}. The component is found by its
        // type name, so registerGameComponents must have run before.
        return build(fmt::format(R"({{"name": "Inspector", "components": {{"{}": {{}}}}}})",
                                 engine::shortTypeName(typeid(T))))
            .template require<T>();
    }

    static ProChallengeData level(int id, int arrows, std::string_view condition) {
        ProChallengeData row;
        row.ID = id;
        row.ConstraintValue = arrows;
        row.Condition = condition;
        return row;
    }
};

TEST_F(EditorTest, AChallengeShowsItsLevelAndFieldAndWritesTheEditsBack) {
    registerGameComponents();
    Challenge& challenge = inspector<Challenge>();
    // Without a row there is nothing to save and no configuration to hand out.
    EXPECT_FALSE(challenge.canSave());
    EXPECT_EQ(challenge.getProCfg(), nullptr);

    challenge.setProCfg(level(12, 9, "30#60#90"));
    EXPECT_EQ(challenge.关卡ID, 12);
    EXPECT_EQ(challenge.箭数, 9);
    EXPECT_THAT(challenge.分数, testing::ElementsAre(30, 60, 90));
    ProFieldDataCfg field;
    field.PosX = 1.5f;
    field.PosZ = -4;
    field.Mark = "30m";
    challenge.setField(field);
    // PosY was never set, so the middle coordinate is the row's default of 0.
    EXPECT_EQ(challenge.人位置, glm::vec3(1.5f, 0, -4));
    EXPECT_EQ(challenge.距离标, "30m");

    // Unedited, the rows come back as they went in.
    challenge.generatePropertyCfg();
    EXPECT_EQ(challenge.getChallenge().Condition, "30#60#90");
    EXPECT_EQ(challenge.getField().PosX, 1.5f);

    challenge.箭数 = 12;
    challenge.分数 = {40, 70, 100};
    challenge.人位置 = {0, 1, 2};
    challenge.距离标 = "50m";
    // The edits are in the shown fields so far; this call carries them into the two rows that are
    // checked next.
    challenge.generatePropertyCfg();
    EXPECT_EQ(challenge.getChallenge().ConstraintValue, 12);
    EXPECT_EQ(challenge.getChallenge().Condition, "40#70#100");
    EXPECT_EQ(challenge.getField().PosZ, 2);
    EXPECT_EQ(challenge.getField().Mark, "50m");

    // The shown id may run ahead of the row's; then the row cannot be saved.
    EXPECT_TRUE(challenge.canSave());
    challenge.关卡ID = 13;
    EXPECT_FALSE(challenge.canSave());
    // setID moves the shown id and the row's id together, which is what makes the two agree again.
    challenge.setID(13);
    EXPECT_TRUE(challenge.canSave());
    EXPECT_EQ(challenge.getChallenge().ID, 13);
}

TEST_F(EditorTest, AnInspectorTakesOnlyItsOwnKindOfRowAndABrokenConditionChangesNothing) {
    registerGameComponents();
    Challenge& challenge = inspector<Challenge>();
    challenge.setProCfg(level(3, 5, "10#20#30"));
    ProTargetDataCfg target;
    target.ID = 77;
    // A row of another kind is passed over without an error, so the challenge keeps its id 3.
    challenge.setProCfg(target);
    EXPECT_EQ(challenge.getID(), 3);
    // The condition needs three scores and "10#20" has two. It is refused before anything is taken
    // over: the id stays 3, not 4, and the old scores stay too.
    EXPECT_THROW(challenge.setProCfg(level(4, 6, "10#20")), std::invalid_argument);
    EXPECT_EQ(challenge.getID(), 3);
    EXPECT_THAT(challenge.分数, testing::ElementsAre(10, 20, 30));

    Target& inspected = inspector<Target>();
    inspected.setProCfg(level(8, 1, ""));
    EXPECT_EQ(inspected.getID(), 0);
    inspected.setProCfg(target);
    EXPECT_EQ(inspected.getID(), 77);

    Field& field = inspector<Field>();
    std::vector<int> updates;
    // Collects the ids, to show that the callback runs for an accepted row and not for the target
    // row before it.
    field.UpdateValue = [&](const ProFieldDataCfg& row) { updates.push_back(row.ID); };
    field.setProCfg(target);
    ProFieldDataCfg row;
    row.ID = 5;
    field.setProCfg(row);
    EXPECT_EQ(field.getID(), 5);
    EXPECT_THAT(updates, testing::ElementsAre(5));

    // The base type has no row of its own: reading its id or giving it a row throws, so a derived
    // inspector has to supply both.
    ArcheryScene& base = inspector<ArcheryScene>();
    EXPECT_THROW(base.getID(), std::logic_error);
    EXPECT_THROW(base.setProCfg(row), std::logic_error);
}

TEST_F(EditorTest, TheInstructionFileKeepsTheLastTextOfAnIdAndSkipsWhatDoesNotParse) {
    // No file has been written yet. The read throws and the texts stay uninitialised.
    EXPECT_THROW(ReadJsonConfig::getInstance().ReadConfigFile(), std::system_error);
    EXPECT_FALSE(ReadJsonConfig::getInstance().isInited());
    readInstructions(R"({"ID": "Challenge", "text": "old"}
{"ID": "Challenge", "text": "A level and its field"}
{"ID": broken
{"ID": "INVALIDATE_ID", "text": "The id is not valid"}

{"ID": "Target", "text": "after the end"}
)");
    const auto errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("String.cfg\" line 3"));
    const ReadJsonConfig& texts = ReadJsonConfig::getInstance();
    EXPECT_EQ(texts.getInstruction("Challenge"), "A level and its field");
    // An id without a text gives an empty string and not an error.
    EXPECT_EQ(texts.getInstruction("Target"), "");
    EXPECT_EQ(texts.getInstruction("Nowhere"), "");

    registerGameComponents();
    EXPECT_EQ(inspector<Challenge>().InstructionInspector(), "A level and its field");
    EXPECT_EQ(inspector<Field>().InstructionInspector(), "");
}

TEST_F(EditorTest, AFieldLoadsItsSceneryAndLaysOutItsRoundsFromTheTables) {
    boot();
    readInstructions(R"({"ID": "INVALIDATE_ID", "text": "The id is not valid"})");
    Node& inspected = build(R"({"name": "Field", "components": {"Field": {}, "FieldShape": {}}})");
    Field& field = inspected.require<Field>();

    EXPECT_FALSE(field.loadFieldShape(-1));
    // The wording comes from the INVALIDATE_ID entry written above, so the instruction file has to
    // be read before the id is tried.
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("The id is not valid")));
    EXPECT_FALSE(field.loadFieldShape(9999));
    field.LoadFieldShape(1);
    EXPECT_EQ(inspected.require<FieldShape>().FieldShapeConfigure.ResourceName, "Bake_Military");

    field.LoadRound(2);
    ASSERT_EQ(inspected.childCount(), 1);
    EXPECT_EQ(inspected.child(0).name(), "Round-0");
    // An unknown round id adds nothing: the field still has one child.
    field.LoadRound(9999);
    EXPECT_EQ(inspected.childCount(), 1);
}

TEST_F(EditorTest, TheEditAdapterStartsTheDesignersLevelWhenTheTablesAreRead) {
    registerGameComponents();
    // Built before the boot, so it has to outlive the scene changes that the boot brings. The
    // adapter must keep quiet until then, which the first log check confirms.
    build(R"({
      "name": "Editor",
      "components": {"EditorBattleLevelProxy": {"targetChallengeId": 2, "challengeCfg": {"ID": 2}}},
      "children": [{"name": "Adapter", "components": {"EditAdapterPlug": {}}}]
    })")
        .keepAcrossScenes();
    EXPECT_FALSE(log.saw("Receive Config is Read."));
    boot();
    EXPECT_TRUE(log.saw("Receive Config is Read."));
    EXPECT_EQ(RuntimeProxy<PlayerProxy>()->param().choosenFieldID, 2);
    EXPECT_TRUE(StaticObjectManager::entryGuard.entry());
}

TEST_F(EditorTest, AnEditorSceneOpenedAfterTheBootStartsItsLevelOnTheNextFrame) {
    boot();
    // The tables are already read here, so the adapter cannot wait for the boot to tell it. It
    // starts within the next frame and not during the build, hence a check on each side of
    // runFrames.
    build(R"({
      "name": "Editor",
      "components": {"EditorBattleLevelProxy": {"challengeCfg": {"ID": 3}}},
      "children": [{"name": "Adapter", "components": {"EditAdapterPlug": {}}}]
    })");
    EXPECT_FALSE(log.saw("Receive Config is Read."));
    runFrames();
    EXPECT_TRUE(log.saw("Receive Config is Read."));
    EXPECT_EQ(RuntimeProxy<PlayerProxy>()->param().choosenFieldID, 3);
}

} // namespace
