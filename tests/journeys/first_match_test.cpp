#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "gameplay/shooter/shooter.h"

#include <gmock/gmock.h>

// A new player's first match, played as a finger would: the splash, PLAY, then level 1's arrows drawn,
// aimed at the target and loosed, until a medal is in the profile.
namespace {

using engine::Vec2;

/// Where the splash screen's PLAY button sits, in window pixels from the bottom left.
constexpr Vec2 playButton{270, 210};
/// Where each draw starts: low on the screen, where a draw may begin.
constexpr Vec2 drawStart{270, 160};
constexpr int drawFrames = 45;
constexpr int aimSteps = 40;
/// A nudge that tells how far the aim follows the finger.
constexpr float probe = 12;

class FirstMatchJourney : public support::BootedGame {
protected:
    /// The gold centre of the first target of the field, on the screen, and where the crosshair points.
    std::optional<Vec2> aimError() {
        engine::Camera* eye = engine::Camera::main();
        Shooter* shooter = engine::scene::findFirst<Shooter>();
        engine::Node* target = nullptr;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            engine::Node* node = &collider->node();
            if (node->tag() == "target" && node->isActive() &&
                (!target || node->position().z < target->position().z))
                target = node;
        }
        if (!eye || !shooter || !target || !shooter->m_transScopePos)
            return std::nullopt;
        const engine::Vec3 at = eye->worldToScreenPoint(target->position());
        const engine::Vec3 aim = eye->worldToScreenPoint(shooter->m_transScopePos->position() +
                                                         shooter->m_transScopePos->forward() * 100.f);
        return Vec2{at.x - aim.x, at.y - aim.y};
    }

    /// Draws, steers the crosshair onto the target through finger moves, and looses.
    void shoot() {
        Vec2 finger = drawStart;
        host.fingerDown(finger);
        runFrames(drawFrames);
        Vec2 gain{1, 1};
        if (const auto before = aimError()) {
            host.fingerMove(finger += Vec2{probe, probe});
            runFrames(3);
            if (const auto after = aimError())
                for (int axis = 0; axis < 2; ++axis)
                    if (std::abs((*after)[axis] - (*before)[axis]) > 0.5f)
                        gain[axis] = probe / ((*after)[axis] - (*before)[axis]);
        }
        for (int step = 0; step < aimSteps; ++step) {
            const auto error = aimError();
            if (!error || glm::length(*error) < 1)
                break;
            host.fingerMove(finger -= *error * gain * 0.5f);
            runFrames(2);
        }
        runFrames(10);
        host.fingerUp(finger);
    }

    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }
};

TEST_F(FirstMatchJourney, DISABLED_aNewPlayerWinsTheFirstLevelWithAMedal) {
    boot();
    ASSERT_TRUE(profile());
    runSeconds(3);
    tap(playButton);
    for (int frame = 0; frame < 1200 && !engine::scene::findFirst<Shooter>(); ++frame)
        runSeconds(0.05f);
    Shooter* shooter = engine::scene::findFirst<Shooter>();
    ASSERT_TRUE(shooter) << "the first level did not open";
    for (int arrow = 0; arrow < 12 && profile()->getMedal(1) == ShootPhase::None; ++arrow) {
        for (int frame = 0; frame < 900; ++frame) {
            shooter = engine::scene::findFirst<Shooter>();
            if (!shooter || (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle))
                break;
            runFrames();
        }
        if (!shooter)
            break;
        shoot();
        runFrames(60);
    }
    for (int frame = 0; frame < 900 && profile()->getMedal(1) == ShootPhase::None; ++frame)
        runFrames();
    EXPECT_NE(profile()->getMedal(1), ShootPhase::None);
    EXPECT_NE(profile()->getMedal(1), ShootPhase::Fail);
}

} // namespace
