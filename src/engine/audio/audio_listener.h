#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Marks the player's ears in a scene. Sound has no direction in this engine, so all is heard without one.
class AudioListener final : public Component {};

} // namespace engine
