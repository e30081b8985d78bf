#pragma once

#include <functional>

namespace engine {
class Collider;
}

/// What a shot does to the round beyond its targets: the treasure holds still while an arrow flies and pays
/// when an arrow hits it, and a villain's shield breaks. The treasure and the terrorist mode answer here once
/// the game links them in, where the components are named; until then a shot leaves them alone.
struct RoundExtras {
    static inline std::function<void(bool paused)> holdTreasure;
    /// The treasure that owns the collider was hit.
    static inline std::function<void(const engine::Collider& collider)> hitTreasure;
    static inline std::function<void(engine::Collider& collider)> breakShield;
};
