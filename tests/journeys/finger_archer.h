#pragma once

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "gameplay/shooter/shooter.h"

#include <optional>

namespace support {

/// The booted game with a player's finger that draws, steers the crosshair onto the nearest target and
/// looses, as a player would.
class FingerArcher : public BootedGame {
protected:
    /// Where each draw starts: low on the screen, where a draw may begin.
    static constexpr engine::Vec2 drawStart{270, 160};
    static constexpr int drawFrames = 70;
    static constexpr int aimSteps = 60;
    /// A nudge that tells how far the aim follows the finger.
    static constexpr float probe = 40;
    /// How long the finger holds still on the target before it lets go.
    static constexpr int holdFrames = 10;
    /// Frames a shooter is given to be ready for the next draw.
    static constexpr int readyFrames = 900;

    /// The gold centre of the nearest target of the field, on the screen, from where the crosshair points.
    static std::optional<engine::Vec2> aimError() {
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
        return engine::Vec2{at.x - aim.x, at.y - aim.y};
    }

    /// Draws, steers the crosshair onto the target through finger moves, holds and looses. The aim follows
    /// the finger along a curve, so how far it follows is measured again after every move.
    void shoot(int hold = holdFrames) {
        engine::Vec2 finger = drawStart;
        host.fingerDown(finger);
        runFrames(drawFrames);
        engine::Vec2 move{probe, probe};
        engine::Vec2 gain{0, 0};
        std::optional<engine::Vec2> before = aimError();
        for (int step = 0; step < aimSteps && before && glm::length(*before) >= 1; ++step) {
            host.fingerMove(finger += move);
            runFrames(3);
            const auto after = aimError();
            if (!after)
                break;
            for (int axis = 0; axis < 2; ++axis) {
                const float change = (*after)[axis] - (*before)[axis];
                if (std::abs(change) > 0.5f && std::abs(move[axis]) > 0.5f)
                    gain[axis] = move[axis] / change;
                // Until the aim is seen to follow an axis, probe it again.
                move[axis] = gain[axis] == 0 ? probe : -(*after)[axis] * gain[axis] * 0.5f;
            }
            before = after;
        }
        runFrames(hold);
        host.fingerUp(finger);
    }

    /// Runs until the field's shooter may draw, and answers it; none once the match has left the field.
    Shooter* readyShooter() {
        for (int frame = 0; frame < readyFrames; ++frame) {
            Shooter* shooter = engine::scene::findFirst<Shooter>();
            if (!shooter || (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle))
                return shooter;
            runFrames();
        }
        return nullptr;
    }
};

} // namespace support
