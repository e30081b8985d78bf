/*
 * Gives layer names their numbers. All lookups share one list in which a name's position is its
 * number, so entries must not be removed or reordered.
 */
#include "engine/scene/layer.h"

#include <fmt/core.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr int maxLayers = 32;

/// By index. The first ones exist from the start, so that content and code agree on them.
std::vector<std::string>& names() {
    static std::vector<std::string> known{"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
    return known;
}

} // namespace

Layer Layer::named(std::string_view name) {
    if (name.empty())
        throw std::invalid_argument("a layer needs a name");
    auto& known = names();
    Layer layer;
    // When no name matches, the loop ends with the number at the list's size, which is the place
    // the new name takes: 5 for the first one added.
    for (layer.number = 0; layer.number < static_cast<int>(known.size()); ++layer.number)
        if (known[layer.number] == name)
            return layer;
    if (layer.number == maxLayers)
        throw std::length_error(
            fmt::format("no room for the layer \"{}\": there are {} already", name, maxLayers));
    known.emplace_back(name);
    return layer;
}

const std::string& Layer::name() const {
    // The reference may dangle once a new layer makes the list grow.
    return names().at(number);
}

// Names not seen before become layers here too, so this can throw when all 32 are taken.
LayerMask LayerMask::only(std::initializer_list<std::string_view> names) {
    LayerMask mask = none();
    for (std::string_view name : names)
        mask.add(Layer::named(name));
    return mask;
}

} // namespace engine
