#include "data/common_defines.h"
#include "engine/audio/audio_recording.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "framework/sound/sound_engine.h"
#include "level_journey.h"
#include "tools/playtest/listening.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

// A whole match heard through the mixer on the virtual clock: the draw, the loose, the flight, hits on the
// rings and on scenery of several materials, the score's voice, the medal's fanfare and the result panel's
// button. The recording alone must show each sound at its moment, over the field's ambience and wind, and
// nothing at full scale.
namespace {

using engine::Vec3;

/// Quieter than this, the field would seem dead between shots.
constexpr double quietestBedDb = -50;
/// Scenery shots before the rings: enough for several materials, and arrows left to win a medal.
constexpr int sceneryShots = 2;
constexpr int mostArrows = 12;
/// Level 21: still rings on the range, scenery of several materials before them, and a strong wind.
constexpr int windyLevel = 21;
/// Level 7: bottles and fruit in rows, which one arrow can go through.
constexpr int breakablesLevel = 7;
/// Metres down the range within which scenery is aimed at: past the shooting line, within an arrow's reach.
constexpr float nearestScenery = 15;
constexpr float farthestScenery = 200;

std::string describe(const Listening::Verdict& verdict) {
    return fmt::format("{} asked for at {:.3f} s, {} , {:.1f} dB, {:.1f} dB over the bed", verdict.sound.name,
                       verdict.sound.at,
                       verdict.onset ? fmt::format("heard at {:.3f} s", *verdict.onset) : "no onset heard",
                       verdict.levelDb, verdict.overBedDb);
}

class MatchSoundtrackJourney : public support::LevelJourney {
protected:
    /// Scenery in front of the shooting line and clear of the targets, the nearest piece of each material.
    static std::vector<Vec3> sceneryOfSeveralMaterials() {
        std::vector<Vec3> targets;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>())
            if (collider->node().tag() == "target" && collider->node().isActive())
                targets.push_back(collider->bounds().center);
        const auto clearOfTargets = [&](Vec3 point) {
            return std::ranges::none_of(
                targets, [&](Vec3 target) { return std::abs(target.x - point.x) < clearance; });
        };
        std::map<EnvMaterials, Vec3> nearest;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            const engine::Node& node = collider->node();
            const EnvMaterials material = CommonDefines::getMaterial(node.tag());
            const Vec3 centre = collider->bounds().center;
            if (material == EnvMaterials::None || node.tag() == "target" || !node.isActive() ||
                !collider->isEnabled() || centre.z < nearestScenery || centre.z > farthestScenery ||
                !clearOfTargets(centre))
                continue;
            const auto known = nearest.find(material);
            if (known == nearest.end() || centre.z < known->second.z)
                nearest[material] = centre;
        }
        std::vector<Vec3> points;
        for (const auto& [material, centre] : nearest)
            points.push_back(centre);
        return points;
    }

    /// Opens `level` as the map would, with the sounds logged from the boot on; gives when its match begins,
    /// in seconds of the recording.
    double openMatch(int level) {
        boot();
        sounds = &SoundEngine::Instance().node().add<SoundLog>();
        sounds->zero = engine::host().clock() - recordingStart;
        enterLevel(level);
        archer.joinMatch();
        // A player takes in the field before the first draw, and so does the ear.
        archer.runSeconds(1);
        return now();
    }

    /// Looses the archer's arrows until the match ends; gives when it ended, and lets its result sound.
    double playToTheEnd() {
        for (int arrow = 0; arrow < mostArrows && !archer.matchOver() && archer.shoot(); ++arrow) {
        }
        EXPECT_TRUE(archer.runUntil([&] { return archer.matchOver(); }, 30)) << "the match did not end";
        const double end = now();
        archer.runSeconds(4);
        return end;
    }

    /// Seconds into the recording.
    double now() const { return engine::host().clock() - recordingStart; }

    /// Judges the recording so far: nothing reaches full scale, the field is heard between the shots, and
    /// each of the match's events between `from` and `to` is heard at its moment, over the field.
    void expectEachHeardOverTheField(double from, double to) const {
        const Listening ear(recording.samples(), engine::AudioRecording::sampleRate);
        EXPECT_LT(ear.peak(), Listening::fullScale) << "the mix reaches full scale";
        const std::optional<double> bed = ear.bedDb(sounds->heard, from, to);
        ASSERT_TRUE(bed) << "no moment of the match was free of effects";
        EXPECT_GT(*bed, quietestBedDb) << "the field's ambience and wind are not heard between the shots";
        std::vector<Listening::Heard> events;
        std::ranges::copy_if(sounds->heard, std::back_inserter(events),
                             [&](const Listening::Heard& s) { return isMatchEvent(s.name) && s.at >= from; });
        for (const Listening::Verdict& verdict : ear.judge(events, *bed)) {
            SCOPED_TRACE(describe(verdict));
            EXPECT_TRUE(verdict.onset);
            EXPECT_NEAR(verdict.onset.value_or(-1), verdict.sound.at, Listening::onsetWithin);
            EXPECT_GE(verdict.overBedDb, Listening::overFieldDb);
        }
    }

    engine::AudioRecording recording;
    const double recordingStart = engine::host().clock();
    SoundLog* sounds = nullptr;

    /// Metres to either side of a target within which scenery is not aimed at.
    static constexpr float clearance = 6;

    void waitForNextArrow() {
        archer.runUntil(
            [] {
                const Shooter* shooter = Archer::shooter();
                return !shooter || (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle);
            },
            10);
    }
};

TEST_F(MatchSoundtrackJourney, aWholeMatchIsHeardEachSoundAtItsMomentOverTheFieldAndNothingClips) {
    const double matchStart = openMatch(windyLevel);
    const std::vector<Vec3> scenery = sceneryOfSeveralMaterials();
    ASSERT_GE(scenery.size(), 2U) << "the field has scenery of fewer than two materials in front of the line";
    for (std::size_t shot = 0; shot < scenery.size() && shot < sceneryShots; ++shot) {
        const Vec3 point = scenery[shot];
        ASSERT_TRUE(archer.shootAtPoint([point] { return point; }, Archer::Allowance::Nothing));
        waitForNextArrow();
    }
    const double matchEnd = playToTheEnd();
    ASSERT_TRUE(archer.runUntil([&] { return archer.tapButton("WinOrFail/panel/back"); }, 10))
        << "the result panel offered no way back";
    archer.runSeconds(2);
    if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
        recording.saveWav(std::string(folder) + "/match_soundtrack.wav");

    std::set<std::string> names;
    for (const Listening::Heard& sound : sounds->heard)
        names.insert(sound.name);
    const auto some = [&](auto&& test) { return std::ranges::count_if(names, test); };
    EXPECT_THAT(names, testing::Contains("SE_READY"));
    EXPECT_GE(some([](const std::string& n) { return n.starts_with("SE_SHOOT"); }), 1);
    EXPECT_GE(some([](const std::string& n) { return n.starts_with("VO_"); }), 1) << "no score was called";
    EXPECT_GE(some([](const std::string& n) { return n.ends_with("MEDALCLEAR"); }), 1)
        << "no medal's fanfare";
    EXPECT_GE(some([](const std::string& n) { return n.starts_with("SE_MISS"); }), 2)
        << "the scenery sounded of fewer than two materials";
    EXPECT_GE(some([](const std::string& n) { return n.starts_with("UI_BUTTON"); }), 1)
        << "the result panel's button made no sound";
    // The field's ambience and a wind loop through the whole match, and no loop is heard twice over, a hair
    // apart, as the field's air would be if the field played it too.
    const std::vector<Listening::Heard>& heard = sounds->heard;
    EXPECT_TRUE(std::ranges::any_of(heard, [&](const Listening::Heard& s) {
        return s.loops && s.name.starts_with("AMB_") && s.at <= matchStart;
    }));
    EXPECT_TRUE(std::ranges::any_of(heard, [&](const Listening::Heard& s) {
        return s.loops && s.name.starts_with("INGAME_AMB_") && s.at <= matchStart + 5;
    }));
    std::multiset<std::string> loops;
    for (const Listening::Heard& sound : heard)
        if (sound.loops)
            loops.insert(sound.name);
    for (const std::string& name : loops)
        EXPECT_EQ(loops.count(name), 1U) << name << " began more than once";
    expectEachHeardOverTheField(matchStart, matchEnd);
}

TEST_F(MatchSoundtrackJourney, anArrowThroughARowOfBreakablesIsHeardWithoutClipping) {
    // Each bottle and fruit that the arrow passes plays its own crash, a frame after the last.
    const double matchStart = openMatch(breakablesLevel);
    const double matchEnd = playToTheEnd();
    const auto crashes = std::ranges::count_if(sounds->heard, [](const Listening::Heard& s) {
        return s.name == "SE_BOTTLE_CRUSH" || s.name.starts_with("SE_FRUIT") ||
               s.name.starts_with("SE_HIT_FRUIT");
    });
    EXPECT_GE(crashes, 4) << "the arrows broke too little to be heard at once";
    expectEachHeardOverTheField(matchStart, matchEnd);
}

} // namespace
