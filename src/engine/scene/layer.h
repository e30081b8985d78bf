#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A named group of nodes that cameras, projectors and rays can take or leave. There can be 32.
class Layer {
public:
    /// The layer "Default".
    Layer() = default;

    /// A name makes its layer when it is first used.
    static Layer named(std::string_view name);

    const std::string& name() const;
    int index() const { return number; }

    bool operator==(const Layer&) const = default;

private:
    int number = 0;
};

/// A set of layers. The default holds them all.
class LayerMask {
public:
    LayerMask() = default;

    static LayerMask only(std::initializer_list<std::string_view> names);
    static LayerMask except(std::initializer_list<std::string_view> names) { return ~only(names); }
    static LayerMask none() { return ~LayerMask(); }

    bool contains(Layer layer) const { return (bits >> layer.index() & 1) != 0; }
    void add(Layer layer) { bits |= 1u << layer.index(); }

    LayerMask operator~() const {
        LayerMask others;
        others.bits = ~bits;
        return others;
    }

private:
    std::uint32_t bits = ~0u;
};

} // namespace engine
