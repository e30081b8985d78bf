#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}

/// The panel of an error that the game cannot go on from. Its close button ends the game.
class ErrorView final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

private:
    void start() override;
    static void shutdown();

    engine::Ref<engine::Button> btn_close;
};
