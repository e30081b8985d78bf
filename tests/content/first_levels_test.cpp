/*
 * Reads eight config tables into maps in the fixture and walks them as chains of IDs: level to
 * field, field to shape and round group, round to target groups, target to template, scores and
 * effects. targetRowsOf gathers the target rows that a field can build, and expectBuilds,
 * expectEffectsLoad and expectEffect follow a row down to its assets. Further tests compare the
 * levels with each other, check by geometry that no sign blocks a shot, and try the miss effects.
 * Reading a map with operator[] adds a default entry for an unknown key, so contains() has to come
 * first where a missing ID must show.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/compression/zip_class.h"
#include "support/stage.h"
#include "targets/effects/delay_disable.h"
#include "targets/target_data.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

// The first three levels as the packed tables give them, followed down to every asset they name.
namespace {

namespace fs = std::filesystem;
using namespace engine;

const std::vector<int> firstLevels{1, 2, 3};
/// The materials that a miss can land on; the camera plays an effect of each name.
const std::vector<std::string> missMaterials{"grass",    "rock", "wood",  "metal",
                                             "concrete", "sand", "cloth", "brick"};

// Indexes a table by row ID; when two rows share an ID, the later one wins.
template <class Row, class Family>
std::map<int, Row> byId(const std::string& bytes) {
    std::map<int, Row> rows;
    for (const Row& row : KilnProtobuf::deserializeProtoObj<Family>(bytes).F)
        rows[row.ID] = row;
    return rows;
}

// Both an empty cell and the word none stand for no names, so no asset called none is looked for.
std::vector<std::string> listed(std::string_view text, char separator = ',') {
    if (text.empty() || text == "none")
        return {};
    return engine::split(text, separator);
}

class FirstLevelsTest : public support::Stage {
protected:
    FirstLevelsTest() {
        registerGameComponents();
        const fs::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        challenges = byId<ProChallengeData, ProChallengeDataFamilly>(table("ChallengeData"));
        fields = byId<ProFieldDataCfg, ProFieldDataFamliy>(table("FieldData"));
        shapes = byId<ProFieldShapeDataCfg, ProFieldShapeFamliy>(table("FieldShapeData"));
        // A group spans several rows, so this table and the next two are collected into lists by
        // GroupID. Table order is kept, which makes front() in the tests the group's first row in
        // the table.
        for (const ProRoundFactorGCfg& row :
             KilnProtobuf::deserializeProtoObj<ProRoundFactorGFamliy>(table("RoundFactorGroup")).F)
            rounds[row.GroupID].push_back(row);
        for (const ProTargetGroupCfg& row :
             KilnProtobuf::deserializeProtoObj<ProTarGroupFamily>(table("TargetGroup")).F)
            groups[row.GroupID].push_back(row.TargetID);
        for (const ProTargetScore& row :
             KilnProtobuf::deserializeProtoObj<ProTargetScoreFamily>(table("TargetScore")).F)
            scores[row.GroupID].push_back(row.Score);
        targets = byId<ProTargetDataCfg, ProTargetDataFamily>(table("TargetData"));
        effects = byId<ProTargetEffectCfg, ProTargetEffectFamily>(table("TargetEffectData"));
    }

    std::string table(const std::string& name) {
        return dataFolder.read("ReadWritePath/Config/" + name + ".cfg");
    }

    /// The target rows that a level can build: every group its rounds may pick, and the signs of its mark.
    std::vector<int> targetRowsOf(const ProFieldDataCfg& field) {
        std::vector<int> ids;
        for (const ProRoundFactorGCfg& round : rounds[field.RoundFactorGroupID])
            for (const std::string& group : listed(round.TargetGroupID)) {
                // An unknown group number also ends up as an empty list, because operator[]
                // creates it, so the check below covers both cases. Text that is no number makes
                // std::stoi throw.
                const std::vector<int>& members = groups[std::stoi(group)];
                EXPECT_FALSE(members.empty())
                    << "round row " << round.ID << " names the empty group " << group;
                ids.insert(ids.end(), members.begin(), members.end());
            }
        // Only the last distance counts: the mark "30,50,70@4" is cut to "30,50,70", the loop runs
        // k through 30, 50 and 70, and each step adds the sign rows k and -k.
        const std::vector<std::string> distances =
            listed(engine::split(std::string_view(field.Mark), '@').front());
        if (!distances.empty())
            for (int k = 30; k <= std::stoi(distances.back()); k += 20)
                ids.insert(ids.end(), {k, -k});
        return ids;
    }

    /// Builds the target as the game would, and checks what its template leads to.
    void expectBuilds(const ProTargetDataCfg& row) {
        SCOPED_TRACE(fmt::format("target row {} ({})", row.ID, std::string_view(row.ResourceName)));
        EXPECT_GT(row.Scale, 0) << "a target without a scale shrinks to nothing";
        const auto shape = resources().load<Template>("Prefabs/Targets/" + std::string(row.ResourceName));
        ASSERT_NE(shape, nullptr);
        Node& made = instantiate(shape);
        const auto* data = made.get<TargetData>();
        ASSERT_NE(data, nullptr) << "the template is no target";
        // A node named score marks a target that has rings to hit; a template without one needs no
        // score rows.
        const bool real = findScore(made);
        if (real) {
            EXPECT_FALSE(scores[data->TargetScoreAreaGroupID].empty()) << "its rings have no scores";
        }
        // Effect ID 0 means that the target has no effects. A failed ASSERT in this helper leaves
        // the helper only, and the caller goes on to the next target.
        if (data->TargetEffectID != 0) {
            ASSERT_TRUE(effects.contains(data->TargetEffectID)) << "effect row " << data->TargetEffectID;
            expectEffectsLoad(effects[data->TargetEffectID]);
        }
        made.destroyNow();
    }

    static bool findScore(Node& node) {
        if (node.name() == "score")
            return true;
        for (Node* child : node.children())
            if (findScore(*child))
                return true;
        return false;
    }

    static void expectEffectsLoad(const ProTargetEffectCfg& row) {
        const std::vector<std::string> rings = listed(row.HitEffRing);
        const std::vector<std::string> hitEffects = listed(row.HitEffName);
        // Effects "a,b" with the single ring "1" fail, while spare rings are let through.
        EXPECT_GE(rings.size(), hitEffects.size()) << "each hit effect needs its ring";
        for (const std::string_view spec : {row.ActivateEffName, row.DeathEffName, row.HitEffName})
            for (const std::string& name : listed(spec))
                expectEffect("Prefabs/Effect/effects/" + name);
        for (const std::string_view spec :
             {row.ActivateSoundName, row.DeathSoundName, row.HitSoundName, row.HitBaseSoundName})
            for (const std::string& entry : listed(spec))
                EXPECT_NE(resources().load<AudioClip>("Sound/" + engine::split(entry, '@').front()), nullptr)
                    << entry;
    }

    /// An effect is played through its DelayDisable; a particle system that it names and cannot reach fails
    /// the load.
    static void expectEffect(const std::string& path) {
        const auto effect = resources().load<Template>(path);
        ASSERT_NE(effect, nullptr) << path;
        Node& made = instantiate(effect);
        // Loading alone would not show that the effect can be played, so it is instantiated and
        // its player is looked for on the root node.
        DelayDisable* player = made.get<DelayDisable>();
        ASSERT_NE(player, nullptr) << path << " has nothing to play it";
        made.setActive(false);
        made.destroyNow();
    }

    std::map<int, ProChallengeData> challenges;
    std::map<int, ProFieldDataCfg> fields;
    std::map<int, ProFieldShapeDataCfg> shapes;
    std::map<int, std::vector<ProRoundFactorGCfg>> rounds;
    std::map<int, std::vector<int>> groups;
    std::map<int, std::vector<int>> scores;
    std::map<int, ProTargetDataCfg> targets;
    std::map<int, ProTargetEffectCfg> effects;
};

TEST_F(FirstLevelsTest, EachLevelLeadsToAFieldRoundsAndTargetsThatAllLoad) {
    for (const int level : firstLevels) {
        SCOPED_TRACE(fmt::format("level {}", level));
        ASSERT_TRUE(challenges.contains(level));
        const ProChallengeData& challenge = challenges[level];
        EXPECT_EQ(challenge.ConstraintType, Enum_ConstraintType::Count);
        EXPECT_GT(challenge.ConstraintValue, 0) << "arrows";
        ASSERT_TRUE(fields.contains(challenge.FieldID));
        const ProFieldDataCfg& field = fields[challenge.FieldID];
        ASSERT_TRUE(shapes.contains(field.FieldShapeID));
        const ProFieldShapeDataCfg& shape = shapes[field.FieldShapeID];
        EXPECT_EQ(std::string_view(shape.ResourceName), "Bake_Military");
        EXPECT_EQ(shape.LoadMethod, 1) << "a baked scene";
        EXPECT_NE(resources().load<AudioClip>("Sound/" + std::string(shape.EnvSoundName)), nullptr);
        ASSERT_FALSE(rounds[field.RoundFactorGroupID].empty()) << "the field has no rounds";
        EXPECT_EQ(rounds[field.RoundFactorGroupID].front().Round, 0) << "the wind is drawn from round 0";
        for (const int id : targetRowsOf(field)) {
            ASSERT_TRUE(targets.contains(id)) << "target row " << id;
            expectBuilds(targets[id]);
        }
    }
    // The levels were all held to this one scene above, so a single load covers them.
    ASSERT_TRUE(scene::load("Bake_Military"));
    runFrames(2);
    EXPECT_NE(scene::find("GoField"), nullptr);
}

TEST_F(FirstLevelsTest, MedalsAreReachableAndEachLevelIsAStepUp) {
    float lastDistance = 0;
    // Starts below 0 so that the first level may have no wind at all and still count as a step up,
    // as 0 > -1.
    int lastWind = -1;
    for (const int level : firstLevels) {
        SCOPED_TRACE(fmt::format("level {}", level));
        const ProChallengeData& challenge = challenges[level];
        const std::vector<std::string> parts = listed(challenge.Condition, '#');
        ASSERT_EQ(parts.size(), 3u) << "copper, silver and gold";
        // With the condition "50#70#90" and 10 arrows, gold may be at most 10 * 9 = 90, so this
        // level just passes; 91 would fail.
        const int copper = std::stoi(parts[0]), silver = std::stoi(parts[1]), gold = std::stoi(parts[2]);
        EXPECT_LT(0, copper);
        EXPECT_LT(copper, silver);
        EXPECT_LT(silver, gold);
        // Ten is the gold centre: a good archer reaches gold with an arrow or more to spare.
        EXPECT_LE(gold, 10 * (challenge.ConstraintValue - 1));
        EXPECT_GT(challenge.Gold, challenge.Silver);
        EXPECT_GT(challenge.Silver, challenge.Copper);

        const ProFieldDataCfg& field = fields[challenge.FieldID];
        float farthest = 0;
        int wind = 0;
        // A level's distance and wind are the largest found in its rounds and their target groups.
        // Both must grow strictly, so two levels with equal values fail.
        for (const ProRoundFactorGCfg& round : rounds[field.RoundFactorGroupID]) {
            wind = std::max(wind, round.MaxWindPower);
            for (const std::string& group : listed(round.TargetGroupID))
                for (const int id : groups[std::stoi(group)])
                    farthest = std::max(farthest, targets[id].PosZ);
        }
        EXPECT_GT(farthest, lastDistance) << "the targets stand farther";
        EXPECT_GT(wind, lastWind) << "the wind blows harder";
        lastDistance = farthest;
        lastWind = wind;
    }
    EXPECT_EQ(rounds[fields[challenges[1].FieldID].RoundFactorGroupID].front().MaxWindPower, 0)
        << "the first level is shot in still air";
}

// A sign's board is 3.2 wide; an arrow (and the eye along it) passes a target's ring no nearer its edge.
constexpr float signHalfWidth = 1.8f;

/// Where the line on the ground from (x0, z0) to (x1, z1) crosses z, if it does between its ends.
std::optional<float> crossingAt(float x0, float z0, float x1, float z1, float z) {
    // The ends do not count as crossings. This also keeps the division below from dividing by
    // zero: if z0 equals z1, every z is at or beyond one of them. From (0, 0) to (4, 80) the line
    // crosses z = 40 at x = 0 + 4 * 40 / 80 = 2.
    if (z <= std::min(z0, z1) || z >= std::max(z0, z1))
        return std::nullopt;
    return x0 + (x1 - x0) * (z - z0) / (z1 - z0);
}

// Runs over every row of the field table, not just the fields of the first levels.
TEST_F(FirstLevelsTest, FromEveryStandNoDistanceSignStandsBetweenTheShooterAndATarget) {
    for (const auto& [id, field] : fields) {
        SCOPED_TRACE(fmt::format("field row {} (stands at x {}, z {})", id, field.PosX, field.PosZ));
        // The mark's "@x" moves the two lines of signs to x and -x; otherwise each row's own x holds.
        const std::vector<std::string> mark = engine::split(std::string_view(field.Mark), '@');
        // The mark "30,50@4" gives 4; a missing or unreadable number gives 0, which leaves the
        // signs at their own x.
        const float line = mark.size() > 1 ? engine::parseFloat(mark[1]).value_or(0) : 0;
        // The pointers stay valid because a std::map keeps its entries in place and nothing is
        // erased meanwhile.
        std::vector<const ProTargetDataCfg*> signs, aims;
        for (const int row : targetRowsOf(field)) {
            if (!targets.contains(row))
                continue;
            const ProTargetDataCfg& target = targets[row];
            (std::string_view(target.ResourceName).starts_with("cmsdistancesign@") ? signs : aims)
                .push_back(&target);
        }
        for (const ProTargetDataCfg* sign : signs) {
            // Takes the size from the mark and the side from the row: with 4 in the mark and a row
            // at x = -2.5, the sign stands at -4.
            const float x = line != 0 ? std::copysign(line, sign->PosX) : sign->PosX;
            for (const ProTargetDataCfg* aim : aims) {
                // A sign behind the target or behind the shooter gives no crossing. A line that
                // crosses at x = 2 clears a sign at 4, being 2 away, but not one at 3, as 1 is
                // less than 1.8.
                const auto passes = crossingAt(field.PosX, field.PosZ, aim->PosX, aim->PosZ, sign->PosZ);
                EXPECT_FALSE(passes && std::abs(*passes - x) < signHalfWidth)
                    << "the sign \"" << std::string_view(sign->ResourceName) << "\" at x " << x
                    << " stands in the line of target row " << aim->ID;
            }
        }
    }
}

TEST_F(FirstLevelsTest, EveryMaterialAMissCanMeetHasAnEffect) {
    // Going through expectEffect also demands a DelayDisable on each effect, not just a template
    // that loads.
    for (const std::string& material : missMaterials)
        expectEffect("Prefabs/Effect/" + material);
}

} // namespace
