#pragma once

namespace engine::animation {

/// Registers the components and asset kinds of animation.
void install();

} // namespace engine::animation
