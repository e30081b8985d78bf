#pragma once

#include "framework/lifetime/lumo_singleton.h"

/// The component on which plain objects run engine routines. It outlives scenes, so its routines hold `Ref`s.
class CoroutineProvider final : public LumoSingleton<CoroutineProvider> {
private:
    void OnAwake() override { joinGlobalNode(); }
};
