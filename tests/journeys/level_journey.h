#pragma once

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/shooter/shooter.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace support {

/// A level played by touches: the game boots, the level opens as the map would open it, and each arrow is
/// drawn, steered onto a chosen node by finger moves and loosed.
class LevelJourney : public BootedGame {
protected:
    static constexpr engine::Vec2 drawStart{270, 160};
    static constexpr int drawFrames = 70;
    static constexpr int aimSteps = 60;
    /// A nudge that tells how far the aim follows the finger, the largest move, and the frames that a move
    /// is given to settle.
    static constexpr float probe = 40, maxMove = 150;
    static constexpr int settleFrames = 12;
    /// The longest wait for a moving target to pass the crosshair.
    static constexpr int passFrames = 600;
    /// Near enough to loose, in pixels, at a target that stands still.
    static constexpr float aimTolerance = 1.5f;

    /// Boots and opens `level`, then waits for the shooter to stand ready.
    void openLevel(int level) {
        boot();
        QV::Data::PlayerProxy* player = RuntimeProxy<QV::Data::PlayerProxy>();
        ASSERT_TRUE(player);
        runSeconds(3);
        player->create(player->curArm(), player->curBow(), player->curCrossHair(), player->curArrow(), level,
                       player->curHand(), 7, GameMode::Play);
        CoroutineProvider::Instance().startRoutine(
            StaticObjectManager::LoadFieldBeforeJumpScene(level, player));
        for (int frame = 0; frame < 1200 && !engine::scene::findFirst<Shooter>(); ++frame)
            runSeconds(0.05f);
        ASSERT_TRUE(engine::scene::findFirst<Shooter>()) << "level " << level << " did not open";
        waitUntilReady();
    }

    void waitUntilReady() {
        for (int frame = 0; frame < 900; ++frame) {
            Shooter* shooter = engine::scene::findFirst<Shooter>();
            if (!shooter || (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle))
                return;
            runFrames();
        }
    }

    /// Draws a frame, and saves it as `name`.png in the folder `NOCKPOINT_PICTURES` when that is set.
    void picture(const std::string& name) {
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            engine::render::savePicture(std::string(folder) + "/" + name + ".png");
    }

    /// The active score colliders under nodes named `name`, nearest the shooter first.
    static std::vector<engine::Node*> scoreNodes(std::string_view name) {
        std::vector<engine::Node*> found;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            engine::Node* node = &collider->node();
            if (node->tag() != "target" || !node->isActive() || !collider->isEnabled())
                continue;
            for (engine::Node* up = node; up; up = up->parent())
                if (up->name() == name) {
                    found.push_back(node);
                    break;
                }
        }
        std::ranges::sort(found, {}, [](engine::Node* node) { return node->position().z; });
        return found;
    }

    /// Where `aimAt` stands on the screen from where the crosshair points.
    std::optional<engine::Vec2> aimError(engine::Vec3 aimAt) {
        engine::Camera* eye = engine::Camera::main();
        Shooter* shooter = engine::scene::findFirst<Shooter>();
        if (!eye || !shooter || !shooter->m_transScopePos)
            return std::nullopt;
        // The shot flies from the eye through the scope, and the crosshair shows that line.
        const engine::Vec3 scope = shooter->m_transScopePos->position();
        const engine::Vec3 at = eye->worldToScreenPoint(aimAt);
        const engine::Vec3 aim =
            eye->worldToScreenPoint(scope + glm::normalize(scope - eye->node().position()) * 100.f);
        return engine::Vec2{at.x - aim.x, at.y - aim.y};
    }

    /// Draws, steers the crosshair onto where `aimAt` says, and looses. The aim turns with a momentum that
    /// dies away, so each move is bounded and left to settle before the next is chosen; how far the aim
    /// follows the finger is measured again from each settled move.
    void shootAt(const std::function<engine::Vec3()>& aimAt, float tolerance = aimTolerance) {
        host.fingerUp(drawAndSteer(aimAt, tolerance));
    }

    /// Draws and steers as `shootAt` does, and holds the draw; gives where the finger is.
    engine::Vec2 drawAndSteer(const std::function<engine::Vec3()>& aimAt, float tolerance = aimTolerance) {
        engine::Vec2 finger = drawStart;
        host.fingerDown(finger);
        runFrames(drawFrames);
        engine::Vec2 move{probe, probe};
        engine::Vec2 gain{0, 0};
        std::optional<engine::Vec2> before = aimError(aimAt());
        for (int step = 0; step < aimSteps && before && glm::length(*before) >= tolerance; ++step) {
            host.fingerMove(finger += move);
            runFrames(settleFrames);
            const auto after = aimError(aimAt());
            if (!after)
                break;
            for (int axis = 0; axis < 2; ++axis) {
                const float change = (*after)[axis] - (*before)[axis];
                if (std::abs(change) > 0.5f && std::abs(move[axis]) > 2)
                    gain[axis] = move[axis] / change;
                // Until the aim is seen to follow an axis, probe it again.
                move[axis] = gain[axis] == 0
                                 ? probe
                                 : std::clamp(-(*after)[axis] * gain[axis] * 0.7f, -maxMove, maxMove);
            }
            before = after;
        }
        return finger;
    }

    /// Holds the drawn bow still until `target` passes the crosshair within `tolerance` pixels, then looses.
    void looseAsItPasses(engine::Vec2 finger, const std::function<engine::Vec3()>& target, float tolerance) {
        for (int frame = 0; frame < passFrames; ++frame) {
            const auto error = aimError(target());
            if (!error || glm::length(*error) < tolerance)
                break;
            runFrames(1);
        }
        host.fingerUp(finger);
    }
};

} // namespace support
