#include "journeys/level_journey.h"

// Each level of the breakable, thrown, moving and pop-up targets, played by touches until it is won: every
// arrow is aimed at the middle of the nearest target that still stands.
namespace {

/// More than any of these levels gives.
constexpr int maxArrows = 12;
/// Near enough, in pixels, to loose at a target that passes, and the longest wait for it, in seconds.
constexpr float passTolerance = 4;
constexpr float passPatience = 10;

struct LevelCase {
    int level;
    const char* name;
    /// Where on the target the arrow goes, from its middle (0) to its top (1): a bench hides the lower half
    /// of the bottles behind the first from the eye.
    float aimHeight;
    /// A moving target is met as it passes the crosshair.
    bool moving;
};

class LevelWinJourney : public support::LevelJourney, public ::testing::WithParamInterface<LevelCase> {
protected:
    /// The point `height` up the nearest live target, or nothing when none is left.
    static std::optional<engine::Vec3> nearestTarget(float height) {
        std::optional<engine::Vec3> nearest;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            const engine::Node& node = collider->node();
            // A successor waits out of sight behind the shooter.
            if (node.tag() != "target" || !node.isActive() || !collider->isEnabled() ||
                collider->bounds().center.z < 0)
                continue;
            const engine::Bounds box = collider->bounds();
            const engine::Vec3 middle = box.center + engine::Vec3{0, box.extents.y * height, 0};
            if (!nearest || middle.z < nearest->z)
                nearest = middle;
        }
        return nearest;
    }
    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }
};

TEST_P(LevelWinJourney, isWonWithAMedal) {
    const int level = GetParam().level;
    openLevel(level);
    for (int arrow = 0; arrow < maxArrows && profile()->getMedal(level) == ShootPhase::None; ++arrow) {
        waitUntilReady();
        const LevelCase& play = GetParam();
        if (!engine::scene::findFirst<Shooter>() || !nearestTarget(play.aimHeight))
            break;
        const auto target = [&] { return nearestTarget(play.aimHeight).value_or(engine::Vec3{0, 0, 100}); };
        if (play.moving) {
            // Aims where the target is now, and looses when it comes round again.
            const engine::Vec3 crossing = target();
            if (const auto finger = archer.drawAt([&] { return crossing; }, Archer::Allowance::Nothing))
                archer.looseAsItPasses(*finger, target, Archer::Allowance::Nothing, passTolerance,
                                       passPatience);
        } else {
            shootAt(target);
        }
        runFrames(60);
        if (arrow == 0)
            picture(std::string("level_") + GetParam().name);
    }
    for (int frame = 0; frame < 900 && profile()->getMedal(level) == ShootPhase::None; ++frame)
        runFrames();
    EXPECT_NE(profile()->getMedal(level), ShootPhase::None);
    EXPECT_NE(profile()->getMedal(level), ShootPhase::Fail);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWinJourney,
                         ::testing::Values(LevelCase{4, "moving", 0, true}, LevelCase{5, "popup", 0, false},
                                           LevelCase{6, "props", 0, false},
                                           LevelCase{7, "bottles", 0.75f, false},
                                           LevelCase{8, "thrown", 0, true},
                                           LevelCase{9, "successor", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
