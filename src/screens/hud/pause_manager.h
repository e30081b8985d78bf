#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}

/// The pause button of a match: it asks whether to abandon the match.
class PauseManager final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    static void QuitGame();

private:
    void start() override;

    engine::Ref<engine::Button> btn;
};
