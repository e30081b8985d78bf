#pragma once

#include "app/components.h"
#include "engine/mvc/mediator.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/tasks/async_task.h"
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

    std::vector<std::string> heard;
};

} // namespace support
