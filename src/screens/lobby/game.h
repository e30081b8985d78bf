#pragma once

#include "engine/scene/component.h"

/// The lobby scene's component: it brings in the lobby's screen and announces it, which shows the map or the
/// last match's result.
class Game final : public engine::Component {
public:
    static constexpr const char* RootTemplate = "UnPack/GameRoot";

private:
    void awake() override;
};
