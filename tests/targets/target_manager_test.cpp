/*
 * Builds fields of targets from configuration tables and checks how the manager fills rounds,
 * shows targets, counts them and handles hits and deaths. A test first collects rows: rounds name
 * groups, groups name target ids, and target rows name a prefab. Then readTables writes the rows
 * to files and has the data registry read them, and loadField makes a manager that builds the
 * nodes under fieldRoot. The order matters, as rows added after readTables reach no manager. The
 * registry is shared through the global Core::DCore, while the player and the random generator are
 * shared by all fields of one test.
 */
#include "app/components.h"
#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_parameters.h"
#include "engine/assets/asset_source.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "framework/boot/core.h"
#include "framework/quality/detect_hardware.h"
#include "framework/tasks/lumo_async_task.h"
#include "framework/util/random_generator.h"
#include "gameplay/field/miss_collider.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/shoot_data.h"
#include "gameplay/shooter/shot_targets.h"
#include "support/stage.h"
#include "targets/target_manager.h"

#include <set>

using namespace engine;

namespace {

/// A plate with two score rings and a bullet; a mug is the same without the bullet; a post has no rings.
constexpr std::string_view plateJson = R"({"name": "plate", "components": {"TargetData": {}}, "children": [
    {"name": "score", "children": [{"name": "1", "active": false}, {"name": "2", "active": false}]},
    {"name": "1", "components": {"BoxCollider": {}}}, {"name": "2", "components": {"BoxCollider": {}}},
    {"name": "bullet", "active": false}, {"name": "a"}]})";
constexpr std::string_view mugJson = R"({"name": "mug", "components": {"TargetData": {}}, "children": [
    {"name": "score"}, {"name": "1", "components": {"BoxCollider": {}}}]})";
constexpr std::string_view postJson = R"({"name": "post", "components": {"TargetData": {}}})";
/// Three waves' worth of ids, but spawn points for only two of them.
constexpr std::string_view crateJson = R"({"name": "crate", "components": {
    "TargetData": {},
    "TargetChild": {"nodes": ["s1", "s2"], "roundTargetIds": ["11#12", "13"], "roundIntervals": [5, 6]}},
    "children": [{"name": "s1", "position": [1, 0, 0]}, {"name": "s2", "position": [2, 0, 0]}]})";

// The depth is taken from the id, so each target has a place that can be worked out: 207 stands at
// 7. The remainder keeps its sign in C++, so the sign row -30 gets -30.
ProTargetDataCfg targetRow(int id, std::string_view resource, int attrib = 0, int life = 1) {
    ProTargetDataCfg row;
    row.ID = id;
    row.ResourceName = resource;
    row.Attrib = attrib;
    row.Life = life;
    row.Scale = 1;
    row.PosZ = static_cast<float>(id % 100);
    return row;
}

// Takes the row by value and returns it, so calls can be wrapped around targetRow. ReID holds the
// id of the row that takes over when this one dies.
ProTargetDataCfg withRule(ProTargetDataCfg row, TargetDieAttribs rule, int successor) {
    row.DieRule = static_cast<int>(rule);
    row.ReID = successor;
    return row;
}

// Both texts are lists split at "#" and matched by position. With ids "202#203" and nodes "a", 202
// goes under "a" and 203 has no node of its own.
ProTargetDataCfg withChildren(ProTargetDataCfg row, std::string_view ids, std::string_view nodes) {
    row.Child = ids;
    row.cNode = nodes;
    return row;
}

/// A running match's tables, read from their files by the data registry, and a manager to build from them.
class TargetManagerTest : public support::Stage {
protected:
    TargetManagerTest() {
        registerFrameworkComponents();
        registerTargetComponents();
        Core::LumoTask = &LumoAsyncTask::Instance();
        // A row names its prefab by the bare file name, "plate" for this one. The distance signs
        // and the ring target are not added here, because they come from the package itself.
        addResource("Prefabs/Targets/plate.json", plateJson);
        addResource("Prefabs/Targets/mug.json", mugJson);
        addResource("Prefabs/Targets/post.json", postJson);
        addResource("Prefabs/Targets/crate.json", crateJson);
        // The first ring is worth 10 and the second 5. Tests that need other points change this
        // before they read the tables.
        scores = {10, 5};
        // Eight sign rows, 30 to 90 on both sides, are in the table of each test. A positive id
        // and its negative one are the two signs of one distance.
        for (const int distance : {30, 50, 70, 90})
            for (const int side : {1, -1})
                targets.push_back(targetRow(side * distance, fmt::format("cmsdistancesign@{}", distance)));
    }

    // Wraps the rows in the message that the registry expects and writes them to the configuration
    // folder. The rows come by value, so moving them out here leaves the fixture's own lists as
    // they were.
    template <class Row>
    void table(std::string_view file, std::vector<Row> rows) const {
        ProFamily<Row> family;
        family.F = std::move(rows);
        dataFolder.write("ReadWritePath/Config/" + std::string(file),
                         QV::Protobuf::KilnProtobuf::serializeProtoObject(family));
    }

    /// Writes the tables and reads them as the game does at start-up.
    void readTables() {
        std::vector<ProTargetScore> scoreRows;
        // The position in the list gives the id, counted from 1, and all rows go into group 1:
        // {10, 5} becomes row 1 with 10 points and row 2 with 5. An empty list writes a table
        // without rows.
        for (const int points : scores) {
            ProTargetScore& row = scoreRows.emplace_back();
            row.ID = static_cast<int>(scoreRows.size());
            row.GroupID = 1;
            row.Score = points;
        }
        table("TargetScore.cfg", scoreRows);
        table("TargetData.cfg", targets);
        table("TargetGroup.cfg", groups);
        table("RoundFactorGroup.cfg", rounds);
        data.ReadLocalFile();
        // A fatal assertion leaves only this function, so a failed read also skips the line that
        // publishes the registry.
        ASSERT_TRUE(data.DataReady);
        Core::DCore = &data;
    }

    // Adds one row per target. Row ids run on across calls: after a group of two, the next group
    // starts with row 3.
    void group(int groupId, std::initializer_list<int> targetIds) {
        for (const int id : targetIds) {
            ProTargetGroupCfg& row = groups.emplace_back();
            row.ID = static_cast<int>(groups.size());
            row.GroupID = groupId;
            row.TargetID = id;
        }
    }

    // The rows belong to factor group 1, the one loadField asks for. The text may name several
    // groups separated by commas, from which the round takes one, and a round may have more than
    // one row.
    void round(int number, std::string_view groupIds) {
        ProRoundFactorGCfg& row = rounds.emplace_back();
        row.ID = static_cast<int>(rounds.size());
        row.GroupID = 1;
        row.Round = number;
        row.TargetGroupID = groupIds;
    }

    /// A manager that has built the field of this mark text, with the round rows above.
    std::unique_ptr<TargetManager> loadField(std::string_view mark = "", int seed = 1) {
        // The generator starts afresh for each field, so the same seed gives the same draws
        // however many fields were built before.
        random.emplace(seed);
        random->Init(50);
        auto manager = std::make_unique<TargetManager>();
        ProFieldDataCfg field;
        field.RoundFactorGroupID = 1;
        field.Mark = mark;
        // The manager gets pointers to the player and the generator, not copies, which is why
        // tests can read maxRound and roundIntervals from the player after loading.
        manager->load({player.get(), &*random, fieldRoot}, field);
        return manager;
    }

    // Keeps the order of the list, so the comparisons check the order of the targets as well as
    // which ones there are.
    static std::vector<int> rowIds(std::span<TargetObject* const> list) {
        std::vector<int> ids;
        for (const TargetObject* target : list)
            ids.push_back(target->row().ID);
        return ids;
    }

    /// Replays one hit of a shot on the target, as the arrow's flight does.
    static void hit(TargetObject& target, TargetManager& manager, int ring = 0) {
        ShootData shot;
        // The record is a reference into the shot's own list, so nothing may be added to that list
        // before OnCollider has run.
        ShootResult& record = shot.listResults.emplace_back();
        record.id = target.ID();
        // Rings count from 0 here, so a call without a ring hits the one named "1".
        record.hitScoreIndex = ring;
        record.hitScore = target.getScore(ring);
        target.OnCollider(shot, record, 0, manager);
    }

    DataCore data;
    std::vector<int> scores;
    std::vector<ProTargetDataCfg> targets;
    std::vector<ProTargetGroupCfg> groups;
    std::vector<ProRoundFactorGCfg> rounds;
    std::optional<RandomGenerator> random;
    std::shared_ptr<PlayerInfo> player = PlayerInfo::CreateSimulate(PlayerParameter{}, nullptr, nullptr);
    // This runs before the constructor's body has registered the components, which works because
    // the template names none.
    Node& fieldRoot = build(R"({"name": "targets"})");
};

TEST_F(TargetManagerTest, DistanceSignsStandEveryTwentyUpToTheFarthestMarkOnBothSides) {
    readTables();
    struct Case {
        std::string_view mark;
        std::vector<int> signs;
    };
    // Signs stand at 30, 50, 70 and so on, as long as they are not beyond the farthest mark. With
    // "30,50,60" the next sign after 50 would be at 70, past 60, so the row ends at 50. What
    // follows the "@" adds no sign.
    for (const Case& c : {Case{"30,50,70@4", {30, -30, 50, -50, 70, -70}},
                          Case{"30,50,60", {30, -30, 50, -50}}, Case{"NONE", {}}, Case{"", {}}}) {
        const auto manager = loadField(c.mark);
        // Each distance gives its positive id first and then the negative one.
        EXPECT_EQ(rowIds(manager->targetsOf(TargetManager::signRound)), c.signs) << c.mark;
        for (const TargetObject* sign : manager->targetsOf(TargetManager::signRound)) {
            EXPECT_TRUE(sign->isDistanceMark());
            EXPECT_TRUE(sign->node().isActiveSelf()) << "a sign stands from the start";
        }
        EXPECT_TRUE(manager->checkRoundTarget(TargetManager::signRound)) << "signs are no real targets";
    }

    // One part that is no number spoils the whole text: not even the readable 30 gets a sign, and
    // the error quotes the text.
    const auto unreadable = loadField("30,far@4");
    EXPECT_TRUE(unreadable->targetsOf(TargetManager::signRound).empty());
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("30,far@4")));
}

TEST_F(TargetManagerTest, ASignWhoseDistanceTheMarkLeavesOutIsGreyOnEveryTierAndTheOthersAreNot) {
    readTables();
    // Held through the whole test so that it can be seen at the end of each pass whether greying
    // touched the material that the signs have in common.
    const std::shared_ptr<Material> shared = resources().load<Material>("Materials/Targets/DistanceSign");
    ASSERT_TRUE(shared);
    for (const DeviceFigures& figures :
         {DeviceFigures{GraphicsApi::OpenGLES3, 2048, 2000}, DeviceFigures{GraphicsApi::Vulkan, 256, 1000},
          DeviceFigures{GraphicsApi::OpenGLES2, 512, 1400}}) {
        host.device.figures = figures;
        // The detector is made after the figures are set and before the field is built, so each
        // pass builds its signs for its own device.
        Core::hardware = std::make_unique<DetectHardware>();
        const auto manager = loadField("70,90@4");
        const auto signs = manager->targetsOf(TargetManager::signRound);
        // The farthest mark is 90, so all four distances stand on both sides, whether or not the
        // mark names them.
        ASSERT_EQ(signs.size(), 8u);
        for (TargetObject* sign : signs) {
            // The id is the signed distance. With "70,90" the signs at 30 and 50 are unmarked on
            // both sides, four of the eight.
            const bool marked = std::abs(sign->row().ID) >= 70;
            const auto renderers = sign->node().getAllInChildren<Renderer>(Search::All);
            // Without this a sign that has no renderers would pass, as the loop below would check
            // nothing.
            ASSERT_FALSE(renderers.empty()) << sign->row().ID;
            for (const Renderer* renderer : renderers) {
                const Material& material = *renderer->sharedMaterial();
                EXPECT_EQ(material.hasKeyword("GRAY_ON"), !marked) << sign->row().ID;
                // Grey must replace the other keyword and not stand beside it.
                if (!marked) {
                    EXPECT_FALSE(material.hasKeyword("GRAY_OFF")) << sign->row().ID;
                }
            }
        }
        EXPECT_FALSE(shared->hasKeyword("GRAY_ON")) << "greying one sign greys no other";
    }
}

TEST_F(TargetManagerTest, EachRoundTakesOneOfItsGroupsAndTheSameSeedTakesTheSameOne) {
    targets.push_back(targetRow(101, "plate"));
    targets.push_back(targetRow(102, "mug"));
    targets.push_back(targetRow(103, "post"));
    targets.push_back(targetRow(104, "plate"));
    group(7, {101, 104});
    group(8, {102});
    group(9, {103});
    // Round 0 has a single group to take, so its targets are known whatever the seed; round 1 has
    // three and depends on the draw.
    round(0, "7");
    round(1, "7,8,9");
    round(2, "x"); // no group of that name: the round gets nothing
    round(2, "42");
    readTables();

    const auto first = loadField("", 3);
    EXPECT_EQ(rowIds(first->targetsOf(0)), (std::vector<int>{101, 104}));
    EXPECT_TRUE(first->targetsOf(2).empty());
    // Round 2 has rows, but neither leads to a target, so round 1 stays the highest.
    EXPECT_EQ(player->maxRound, 1);
    std::set<std::vector<int>> chosen;
    // Seeds spread over the whole range: neighbouring small seeds start their sequences alike.
    for (int step = 1; step <= 12; ++step) {
        // The largest seed is 12 * 178956970 = 2147483640, which still fits a 32-bit int.
        const int seed = step * 178956970;
        // The manager lives until the end of the statement, long enough for rowIds to copy the ids
        // out of its list.
        const std::vector<int> once = rowIds(loadField("", seed)->targetsOf(1));
        EXPECT_EQ(once, rowIds(loadField("", seed)->targetsOf(1))) << "seed " << seed;
        ASSERT_FALSE(once.empty()) << "every draw names one of the three";
        chosen.insert(once);
    }
    // Twelve seeds need to give only two different groups; asking for all three would tie the test
    // to the generator's exact draws.
    EXPECT_GT(chosen.size(), 1u) << "the seed decides";
    // The groups "x" and "42" of round 2 are passed over without an error in the log.
    EXPECT_TRUE(log.takeErrors().empty());
}

TEST_F(TargetManagerTest, ChildrenGoUnderTheirNodesAndACycleOfChildrenOrSuccessorsIsCut) {
    // "oops" is no id. It is dropped without an error, since the log below holds only the two cut
    // cycles.
    targets.push_back(withChildren(targetRow(201, "plate"), "202#203#oops", "a"));
    targets.push_back(targetRow(202, "mug"));
    targets.push_back(targetRow(203, "post"));
    // 204 and 205 are each other's child, while 206 and 207 further down are each other's
    // successor. Without a cut, either pair would go on building targets for ever.
    targets.push_back(withChildren(targetRow(204, "post"), "205", ""));
    targets.push_back(withChildren(targetRow(205, "post"), "204", ""));
    targets.push_back(withRule(targetRow(206, "post", 2), TargetDieAttribs::NextRoundReborn, 207));
    targets.push_back(withRule(targetRow(207, "post", 2), TargetDieAttribs::NextRoundReborn, 206));
    group(1, {201, 204, 206});
    round(0, "1");
    readTables();

    const auto manager = loadField();
    // Each target is followed at once by its children or its successor, and the cut comes where a
    // row would appear a second time on its own branch.
    EXPECT_EQ(rowIds(manager->targetsOf(0)), (std::vector<int>{201, 202, 203, 204, 205, 206, 207}));
    const auto round = manager->targetsOf(0);
    EXPECT_EQ(round[1]->node().parent(), &round[0]->FindNode("a"));
    EXPECT_EQ(round[2]->node().parent(), &fieldRoot) << "cNode names fewer nodes than there are children";
    // The depths follow from the ids: 207 gives the 7 and 201 the 1.
    EXPECT_FLOAT_EQ(manager->Max_Target_Z, 7);
    EXPECT_FLOAT_EQ(manager->Min_Target_Z, 1) << "of the real ones";
    EXPECT_FLOAT_EQ(MissCollider::ctorOne().node().position().z, 137) << "the miss wall stands behind them";
    EXPECT_EQ(MissCollider::ctorOne().node().parent(), &fieldRoot);
    EXPECT_THAT(log.takeErrors(), testing::UnorderedElementsAre(testing::HasSubstr("Target row 204"),
                                                                testing::HasSubstr("row 206")));
}

TEST_F(TargetManagerTest, ARealTargetWithoutScoresIsLoggedAndLeftOut) {
    // Group 1 is then left without a single score, which matters to the mug with its ring but not
    // to the post, which has none.
    scores.clear();
    targets.push_back(targetRow(801, "mug"));
    targets.push_back(targetRow(802, "post"));
    group(1, {801, 802});
    round(0, "1");
    readTables();
    const auto manager = loadField();
    // Leaving out one target does not stop the load: the next one of the group is still built.
    EXPECT_EQ(rowIds(manager->targetsOf(0)), (std::vector<int>{802}));
    EXPECT_EQ(fieldRoot.find("mug"), nullptr) << "its node is gone too";
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("Target row 801")));
}

TEST_F(TargetManagerTest, WavesFillRoundAfterRoundAndAnIdWithoutASpawnPointIsLeftOut) {
    targets.push_back(targetRow(10, "crate"));
    for (const int id : {11, 12, 13})
        targets.push_back(targetRow(id, "mug"));
    group(1, {10});
    round(2, "1");
    readTables();

    // The crate stands in round 2 and brings its first wave, 11 and 12, into the same round, one
    // for each spawn point. The second wave belongs to round 3, but both points are used up by
    // then.
    const auto manager = loadField();
    EXPECT_EQ(rowIds(manager->targetsOf(2)), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(manager->targetsOf(3).empty()) << "the second wave's id had no spawn point left";
    EXPECT_EQ(manager->targetsOf(2)[2]->node().parent()->name(), "s2");
    // Both intervals reach the player, even though the second wave came to nothing.
    EXPECT_EQ(player->roundIntervals, (std::vector<float>{5, 6}));
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("target 13")));
}

TEST_F(TargetManagerTest, RoundsAnswerForTheirLiveRealTargets) {
    // With one life and this attribute a single hit is enough to kill the plate or the mug. The
    // post has no rings, so it is listed with them but not counted.
    targets.push_back(targetRow(301, "plate", TargetAttribs::DeadNextRound));
    targets.push_back(targetRow(302, "mug", TargetAttribs::DeadNextRound));
    targets.push_back(targetRow(303, "post"));
    targets.push_back(targetRow(304, "mug"));
    group(1, {301, 302, 303});
    group(2, {304});
    round(2, "1");
    round(3, "2");
    readTables();
    const auto manager = loadField();
    manager->showRoundTarget(2);

    // The plate and the mug make the 2; the post is left out.
    EXPECT_EQ(manager->roundFire(2), 2) << "the mug has no bullet, and counts all the same";
    EXPECT_TRUE(manager->targetsOf(2)[0]->bullet()->isActiveSelf());
    EXPECT_FALSE(manager->checkRoundTarget(2));
    EXPECT_TRUE(manager->checkRoundTarget(5)) << "a round without targets";
    EXPECT_EQ(manager->roundFire(5), 0);

    TargetObject& mug = *manager->targetsOf(2)[1];
    hit(mug, *manager);
    EXPECT_TRUE(mug.IsDead());
    manager->roundToNextRound(2);
    // Round 3 keeps its own target first, and the live ones of round 2 follow in their order. The
    // dead mug, 302, is not taken along.
    EXPECT_EQ(rowIds(manager->targetsOf(3)), (std::vector<int>{304, 301, 303})) << "the live ones join";
    EXPECT_EQ(manager->foundTarget(3, mug.node().get<Collider>()), nullptr);
    // The dead mug can still be found by its id in the round where it died.
    EXPECT_EQ(manager->FindObject(2, mug.ID()), &mug);

    hit(*manager->targetsOf(2)[0], *manager);
    EXPECT_TRUE(manager->checkRoundTarget(2)) << "the post is no real target";
}

TEST_F(TargetManagerTest, ScoreRangesWidenOverAGroupAndTargetsMoveOnlyIntoRoundsThatHaveAList) {
    addResource("Prefabs/Targets/treasure_gold.json",
                R"({"name": "treasure_gold", "components": {"TargetData": {}}})");
    // The lowest score is in the middle and not at an end, so the range cannot be right by reading
    // just the first and last.
    scores = {10, 5, 8};
    targets.push_back(targetRow(501, "mug"));
    // The chest's row has to be the last one added, because the test passes targets.back() to
    // LoadTree below.
    targets.push_back(targetRow(1, "treasure_gold"));
    group(1, {501});
    round(0, "1");
    readTables();
    const auto manager = loadField();
    // Both bounds start at 7 and are changed in place: 5 widens the range downwards and 10
    // upwards. They are not reset between calls.
    int low = 7, high = 7;
    manager->getScoreRange(1, low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 10);
    manager->getScoreRange(9, low, high);
    EXPECT_EQ(low, 5) << "a group without scores leaves the range as it was";

    TargetObject& mug = *manager->targetsOf(0)[0];
    manager->switchRoundTarget(mug, 4);
    EXPECT_TRUE(manager->targetsOf(4).empty()) << "a round without a list gets none";
    // Loading the chest gives round 3 a list, which is why the mug can join it now, though it
    // could not join round 4.
    TargetObject* chest = manager->LoadTree(targets.back(), nullptr, 3, TargetObject::treasureMark);
    ASSERT_TRUE(chest);
    manager->switchRoundTarget(mug, 3);
    EXPECT_EQ(rowIds(manager->targetsOf(3)), (std::vector<int>{1, 501}));
    manager->switchRoundTarget(3, 0, TreasureType::Treasure_Cash);
    // Round 0 still lists 501 after its switch to round 3, so a switch adds a target to the new
    // round without taking it off the old one.
    EXPECT_EQ(rowIds(manager->targetsOf(0)), (std::vector<int>{501})) << "no cash chest in round 3";
    manager->switchRoundTarget(3, 0, TreasureType::Treasure_Gold);
    EXPECT_EQ(rowIds(manager->targetsOf(0)), (std::vector<int>{501, 1}));
}

TEST_F(TargetManagerTest, ClearingForgetsEveryTargetAndEveryRound) {
    targets.push_back(targetRow(601, "plate", TargetAttribs::ShowRandomOne));
    group(1, {601});
    round(0, "1");
    round(1, "1");
    readTables();
    // The mark adds signs, so the sign round and the numbered rounds are both filled before the
    // clearing. The two assertions make sure that there is something to clear.
    const auto manager = loadField("30");
    ASSERT_FALSE(manager->targetsOf(0).empty());
    ASSERT_FALSE(manager->targetsOf(TargetManager::signRound).empty());
    manager->ClearAll();
    for (const int round : {TargetManager::signRound, 0, 1}) {
        EXPECT_TRUE(manager->targetsOf(round).empty()) << round;
        EXPECT_TRUE(manager->checkRoundTarget(round)) << round;
    }
    // A cleared round can still be shown and fired; both calls find nothing to do.
    manager->showRoundTarget(0);
    EXPECT_EQ(manager->roundFire(0), 0);
}

TEST_F(TargetManagerTest, RandomOnesOnceAllAreDownStandUpOneAShowInTurn) {
    targets.push_back(targetRow(401, "mug", TargetAttribs::ShowRandomOne));
    targets.push_back(targetRow(402, "mug", TargetAttribs::ShowRandomOne));
    group(1, {401, 402});
    round(0, "1");
    readTables();
    const auto manager = loadField();
    manager->showRoundTarget(0);
    // No target is added or removed after this, so the list taken here serves for the rest of the
    // test.
    const auto both = manager->targetsOf(0);
    for (TargetObject* target : both) {
        EXPECT_FALSE(target->IsWait());
        hit(*target, *manager);
        EXPECT_TRUE(target->IsWait()) << "a hit puts it down and costs it nothing";
        EXPECT_TRUE(target->IsActivated());
    }
    // Both are down, so this show stands up just one of them. Which one depends on the draw, and
    // the test therefore looks for the one still waiting.
    manager->showRoundTarget(0);
    ASSERT_EQ(both[0]->IsWait() + both[1]->IsWait(), 1);
    TargetObject& stillDown = both[0]->IsWait() ? *both[0] : *both[1];
    manager->showRoundTarget(0);
    EXPECT_FALSE(stillDown.IsWait()) << "the other one's turn";
}

TEST_F(TargetManagerTest, HitsCostLifeOnlyWhereTheAttributesSaySo) {
    // The four rows differ in attributes, and 502 also has a second life, so the same hit has four
    // different outcomes. They stay in this order in the list below.
    targets.push_back(targetRow(501, "mug", TargetAttribs::ExistAlways, 1));
    targets.push_back(targetRow(502, "mug", TargetAttribs::DeadNextRound, 2));
    targets.push_back(
        targetRow(503, "mug", TargetAttribs::DeadNextRound | TargetAttribs::RebornNextRound, 1));
    targets.push_back(targetRow(504, "mug", TargetAttribs::IsPenetrative, 1));
    group(1, {501, 502, 503, 504});
    round(0, "1");
    readTables();
    const auto manager = loadField();
    manager->showRoundTarget(0);
    TargetObject& immortal = *manager->targetsOf(0)[0];
    TargetObject& twoLives = *manager->targetsOf(0)[1];
    TargetObject& reborn = *manager->targetsOf(0)[2];
    TargetObject& through = *manager->targetsOf(0)[3];

    hit(immortal, *manager);
    hit(immortal, *manager);
    EXPECT_TRUE(immortal.IsActivated());
    EXPECT_EQ(immortal.m_shatter(), 0) << "shatter points go, silently, down to 0 and no further";

    hit(twoLives, *manager);
    EXPECT_FALSE(twoLives.IsDead());
    // Two lives take two hits: the first leaves one life and the second kills.
    hit(twoLives, *manager);
    EXPECT_TRUE(twoLives.IsDead());

    hit(reborn, *manager);
    hit(through, *manager);
    EXPECT_TRUE(through.node().isActiveSelf()) << "hidden once its death has played";
    // The frames let the death play out. Right after the hit the target is dead but still shown.
    runFrames(2);
    EXPECT_FALSE(through.node().isActiveSelf());

    // The second show brings back only the target whose attributes include rebirth; the other dead
    // ones stay hidden.
    manager->showRoundTarget(0);
    EXPECT_FALSE(twoLives.node().isActiveSelf());
    EXPECT_TRUE(reborn.IsActivated()) << "back with its life";
    EXPECT_TRUE(reborn.node().isActiveSelf());
    EXPECT_FALSE(through.node().isActiveSelf());
    // One hit kills it again, so it came back with the single life of its row and not with more.
    hit(reborn, *manager);
    EXPECT_TRUE(reborn.IsDead());
}

TEST_F(TargetManagerTest, DieRulesBringInTheSuccessorOrAFreshCopy) {
    // Each such target has one life and dies at the first hit, which sets off its rule.
    const auto dying = [](int id, TargetDieAttribs rule, int successor) {
        return withRule(targetRow(id, "mug", TargetAttribs::DeadNextRound), rule, successor);
    };
    targets.push_back(dying(601, TargetDieAttribs::NextRoundReborn, 602));
    targets.push_back(targetRow(602, "mug", TargetAttribs::DeadNextRound));
    targets.push_back(dying(603, TargetDieAttribs::ImmediatelyReborn, 604));
    targets.push_back(targetRow(604, "mug", TargetAttribs::DeadNextRound));
    targets.push_back(dying(605, TargetDieAttribs::NextAlways, 0));
    // The groups do not name 602 and 604. They get into the round only as successors, and each is
    // listed right after the target that it follows.
    group(1, {601, 603});
    group(2, {605});
    round(0, "1");
    round(1, "2");
    readTables();
    const auto manager = loadField();
    EXPECT_EQ(rowIds(manager->targetsOf(0)), (std::vector<int>{601, 602, 603, 604}));
    TargetObject& second = *manager->targetsOf(0)[1];
    TargetObject& parked = *manager->targetsOf(0)[3];
    for (const TargetObject* successor : {&second, &parked}) {
        EXPECT_TRUE(successor->hasPredecessor());
        // A successor is built with the field and parked below and behind it until its turn comes.
        EXPECT_EQ(successor->node().position(), (Vec3{0, -10, -10}));
    }

    manager->showRoundTarget(0);
    hit(*manager->targetsOf(0)[0], *manager);
    hit(*manager->targetsOf(0)[2], *manager);
    // Neither death moves a successor by itself; the next show is what brings 602 in.
    manager->showRoundTarget(0);
    EXPECT_FALSE(second.hasPredecessor()) << "it has taken the dead one's place";
    // Its own row gives the depth: 602 % 100 is 2.
    EXPECT_FLOAT_EQ(second.node().localPosition().z, 2);
    EXPECT_TRUE(second.node().isActiveSelf());
    EXPECT_TRUE(parked.hasPredecessor()) << "rule 1 only keeps it ready";
    EXPECT_EQ(parked.node().position(), (Vec3{0, -10, -10}));

    // Each death of a copy of 605 adds another to round 0, whatever round it died in.
    manager->showRoundTarget(1);
    hit(*manager->targetsOf(1)[0], *manager);
    // Four targets were there already and the copy joins at the end, so it has index 4.
    ASSERT_EQ(manager->targetsOf(0).size(), 5u);
    // Refers to the target itself and not to its slot in the list, so it stays good when the next
    // death adds a sixth.
    TargetObject& copy = *manager->targetsOf(0)[4];
    EXPECT_EQ(copy.row().ID, 605);
    EXPECT_FALSE(copy.node().isActiveSelf()) << "it waits for round 0's next show";
    manager->showRoundTarget(0);
    hit(copy, *manager);
    EXPECT_EQ(manager->targetsOf(0).size(), 6u);
}

TEST_F(TargetManagerTest, TheRingTargetScoresItsGoldCentreHighestAndStopsTheArrow) {
    // One score for each of the ten rings; the two default ones would not be enough.
    scores = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    targets.push_back(targetRow(701, "ring_target"));
    group(1, {701});
    round(0, "1");
    readTables();
    const auto manager = loadField("30@4");
    ASSERT_EQ(manager->targetsOf(0).size(), 1u);
    TargetObject& ring = *manager->targetsOf(0)[0];
    manager->showRoundTarget(0);
    EXPECT_TRUE(ring.isRealTarget());
    EXPECT_EQ(ring.transCenter().name(), "center");
    EXPECT_FLOAT_EQ(ring.transCenter().position().y - ring.node().position().y, 4.5f);

    const RoundTargets shot(*manager);
    // Faces are named from 1 and score indexes count from 0, while the points fall outwards: ring
    // 3 has index 2 and gives 11 - 3 = 8.
    for (int number = 1; number <= 10; ++number) {
        Node* face = ring.node().find(fmt::format("body/face/rings/{}", number));
        ASSERT_NE(face, nullptr);
        const std::optional<ShotTarget> met = shot.foundTarget(0, *face->get<Collider>());
        ASSERT_TRUE(met.has_value()) << number;
        EXPECT_EQ(met->id, ring.ID());
        EXPECT_EQ(met->scoreIndex, number - 1);
        EXPECT_EQ(met->score, 11 - number);
        EXPECT_TRUE(met->stopsArrow);
    }
    // The stand has a collider too, but it belongs to no ring, so the lookup answers with nothing
    // and not with a score of 0.
    EXPECT_FALSE(shot.foundTarget(0, *ring.node().find("body/stand")->get<Collider>()));

    // Index 0 lights the glow named "1", with the same shift by one as between faces and score
    // indexes.
    Node& glow = *ring.node().find("body/face/score/1");
    ring.sparkleOnCollision(nullptr, 0);
    EXPECT_TRUE(glow.isActiveSelf());
    // The glow goes out by itself as frames pass; nothing in the test turns it off.
    runSeconds(1.5f);
    EXPECT_FALSE(glow.isActiveSelf()) << "the gold glow blinks and goes out";
}

} // namespace
