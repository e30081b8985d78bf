#pragma once

#include "engine/scene/component.h"

namespace engine {

/// When it starts, merges the meshes below it that share a material, so that neighbours are drawn in one go.
/// Each can still be culled and switched off; one that moves is drawn by itself again.
class StaticBatch final : public Component {
private:
    void start() override;
};

} // namespace engine
