/*
 * Makes the services before it binds "startup", whose commands rely on them.
 */
#include "framework/boot/kiln_facade.h"

#include "framework/boot/core.h"
#include "framework/boot/startup_command.h"

void KilnFacade::Initialize(const EngineCfg& cfg) {
    Core::Initialize(cfg);
    RegisterCommand(EventsEnum::STARTUP, engine::mvc::commandFactory<StartupCommand>());
}
