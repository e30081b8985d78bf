/*
 * Keeps a renderer's list of materials, and holds the renderer in the list of running ones between
 * `onEnable` and `onDisable`.
 */
#include "engine/render/renderers/renderer.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/material.h"
#include "engine/render/running.h"

namespace engine {

void Renderer::describe(Fields& fields) {
    Component::describe(fields);
    fields("material", materialFromContent)("materials", materials)("sortingOrder", sortingOrder)(
        "lightmapIndex", lightmapIndex)("lightmapScaleOffset", lightmapScaleOffset);
}

void Renderer::afterLoad() {
    // The exchange empties the field, so a later call leaves a material set since then alone.
    if (materialFromContent)
        setSharedMaterial(std::exchange(materialFromContent, nullptr));
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::ownMaterial() {
    if (materials.empty() || !materials.front())
        return nullptr;
    // A copy made earlier is known by still being first in the list. After another material has
    // been set, or the copy has gone, the first one is copied afresh, so that changes to it don't
    // reach its other users.
    if (copiedMaterial.lock() != materials.front()) {
        auto copy = std::make_shared<Material>(*materials.front());
        copiedMaterial = copy;
        materials.front() = std::move(copy);
    }
    return materials.front();
}

void Renderer::onEnable() {
    Running<Renderer>::add(this);
}

void Renderer::onDisable() {
    Running<Renderer>::remove(this);
}

} // namespace engine
