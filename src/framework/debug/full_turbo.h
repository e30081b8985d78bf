#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace engine {
class Renderer;
}

/// Raises the frame rate to the most the game asks for, in scenes that measure smoothness.
class FullTurbo final : public engine::Component {
private:
    void start() override;
};

/// A placeholder that lists shaders and renderers for a person to look at; it does nothing.
class Find_Missing_Shader final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

private:
    std::vector<std::string> Shader_Names;
    std::vector<engine::Ref<engine::Renderer>> Miss_Mats;
};
