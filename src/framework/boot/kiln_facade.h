#pragma once

#include "engine/mvc/facade.h"
#include "framework/boot/u_message.h"
#include "framework/lifetime/singleton.h"

struct EngineCfg;

/// The game's one facade: `KilnFacade::Instance().SendNotification(UMessage::GameUI)`.
class KilnFacade final : public engine::mvc::Facade, public Singleton<KilnFacade> {
public:
    /// Creates the shared services, and makes "startup" run the start-up commands.
    void Initialize(const EngineCfg& cfg);
};
