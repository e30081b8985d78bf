#pragma once

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/shooter/shooter.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace support {

/// A level played by touches: the game boots, the level opens as the map would open it, and the archer draws
/// each arrow, lays the crosshair on a chosen point and looses.
class LevelJourney : public BootedGame {
protected:
    /// Boots and opens `level`, then waits for the shooter to stand ready.
    void openLevel(int level) {
        boot();
        enterLevel(level);
    }

    /// Opens `level` in the booted game as the map would open it, then waits for the shooter to stand ready.
    void enterLevel(int level) {
        QV::Data::PlayerProxy* player = RuntimeProxy<QV::Data::PlayerProxy>();
        ASSERT_TRUE(player);
        runSeconds(3);
        openLevelAsTheLobbyDoes(*player, level, player->curHand(), 7);
        ASSERT_FALSE(HasFatalFailure());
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

    /// Draws, lays the crosshair on `point` and looses, through the archer; returns at the release.
    void shootAt(const std::function<engine::Vec3()>& point) {
        archer.shootAtPoint(point, Archer::Allowance::Nothing);
    }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
};

} // namespace support
