#pragma once

#include <vector>

namespace engine {

/// A smooth line through keys that never overshoots them, and is level before the first and after the last.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    /// Two keys make a straight line.
    explicit Curve(std::vector<Key> keys);

    /// 0 for a curve without keys.
    float evaluate(float time) const;
    bool empty() const { return keys.empty(); }

private:
    float slopeAt(std::size_t index) const;

    std::vector<Key> keys;
};

} // namespace engine
