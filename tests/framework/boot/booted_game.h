#pragma once

#include "app/components.h"
#include "data/profile/player_proxy.h"
#include "engine/mvc/mediator.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/tasks/async_task.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/shooter/shooter.h"
#include "support/stage.h"

namespace support {

/// The real game on the stage, booted from its first scene with an empty data folder.
class BootedGame : public Stage {
protected:
    /// Hears the notifications of the boot, in order.
    class Ear final : public engine::mvc::Mediator {
    public:
        explicit Ear(std::vector<std::string>& heard) : Mediator("Ear", nullptr), heard(heard) {}

        std::vector<std::string_view> ListNotificationInterests() const override {
            return {"startup", "cred"};
        }
        void HandleNotification(const engine::mvc::Notification& notification) override {
            heard.push_back(notification.name);
        }

    private:
        std::vector<std::string>& heard;
    };

    BootedGame() {
        registerGameComponents();
        KilnFacade::Instance().RegisterMediator(std::make_shared<Ear>(heard));
    }

    /// Loads "Splash" and runs frames until "cred" has come, or the frames run out.
    void boot(int frames = 300) {
        ASSERT_TRUE(engine::scene::load("Splash"));
        runUntilHeard("cred", frames);
    }

    void runUntilHeard(const std::string& name, int frames = 300) {
        for (int frame = 0; frame < frames && !hasHeard(name); ++frame) {
            runFrames();
            // What the worker does takes real time, which the frames do not wait for.
            if (Core::ThreadTask)
                Core::ThreadTask->WaitUntilIdle();
        }
    }

    bool hasHeard(const std::string& name) const { return std::ranges::find(heard, name) != heard.end(); }

    /// Opens `level` for `player` as the lobby does, with the player's own arm, bow, crosshair and arrow, the
    /// hand `hand` and the match's `seed`, and runs the game until the level's shooter stands in its field.
    void openLevelAsTheLobbyDoes(QV::Data::PlayerProxy& player, int level, Hand hand, int seed) {
        player.create(player.curArm(), player.curBow(), player.curCrossHair(), player.curArrow(), level, hand,
                      seed, GameMode::Play);
        CoroutineProvider::Instance().startRoutine(
            StaticObjectManager::LoadFieldBeforeJumpScene(level, &player));
        for (int frame = 0; frame < 1200 && !engine::scene::findFirst<Shooter>(); ++frame)
            runSeconds(0.05f);
        ASSERT_TRUE(engine::scene::findFirst<Shooter>()) << "level " << level << " did not open";
    }

    std::vector<std::string> heard;
};

} // namespace support
