#include "framework/geometry/kiln_bounds.h"

#include "engine/assets/fields.h"
#include "engine/render/renderers/renderer.h"

void KilnBounds::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("offset", offset)("shatterPos", shatterPos)("maxBounds", maxBounds);
}

engine::Vec3 KilnGeneralBounds::CENTER(engine::Node& model) {
    engine::Vec3 sum{};
    int count = 0;
    model.forEach(
        [&](const engine::Node& node) {
            if (node.childCount() > 0)
                return;
            for (const engine::Renderer* renderer : node.getAll<engine::Renderer>()) {
                sum += renderer->bounds().center;
                ++count;
            }
        },
        engine::Search::Active);
    // A model with nothing drawn at its tips is measured from where it stands.
    return count > 0 ? sum / static_cast<float>(count) : model.position();
}

engine::Bounds KilnGeneralBounds::BOUNDS(engine::Node& model) {
    const engine::Vec3 placed = model.position();
    model.setPosition({});
    engine::Bounds box{CENTER(model), {}};
    for (const engine::Renderer* renderer : model.getAllInChildren<engine::Renderer>())
        box.encapsulate(renderer->bounds());
    model.setPosition(placed);

    engine::Vec3 scale{1};
    for (const engine::Node* node = &model; node; node = node->parent())
        scale *= node->localScale();
    box.extents /= scale;
    return box;
}
