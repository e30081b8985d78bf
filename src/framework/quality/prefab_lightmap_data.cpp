/*
 * Merges a template's baked lightmaps into the current environment's list and points the recorded
 * renderers at their new places in it.
 */
#include "framework/quality/prefab_lightmap_data.h"

#include "engine/assets/fields.h"
#include "engine/render/environment.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"

void PrefabLightmapData::RendererInfo::describe(engine::Fields& fields) {
    fields("renderer", renderer)("lightmapIndex", lightmapIndex)("lightmapOffsetScale", lightmapOffsetScale);
}

void PrefabLightmapData::describe(engine::Fields& fields) {
    fields("m_Lightmaps", m_Lightmaps)("m_RendererInfo", m_RendererInfo);
}

void PrefabLightmapData::EnableLightmapping() {
    engine::Environment* scene = engine::Environment::current();
    // With no recorded renderers or no current environment, nothing is appended.
    if (m_RendererInfo.empty() || !scene)
        return;
    // The template's own lightmaps go after the scene's, so its indices move up by the scene's count.
    const int before = static_cast<int>(scene->lightmaps.size());
    std::vector<std::shared_ptr<engine::Texture>> lightmaps = scene->lightmaps;
    // Appending at the end leaves the indices of the scene's own renderers valid.
    lightmaps.insert(lightmaps.end(), m_Lightmaps.begin(), m_Lightmaps.end());
    for (const RendererInfo& info : m_RendererInfo)
        if (info.renderer) {
            // With 3 scene lightmaps, a stored index of 1 becomes 4. The stored value itself stays
            // relative to `m_Lightmaps`.
            info.renderer->lightmapIndex = info.lightmapIndex + before;
            info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    scene->lightmaps = std::move(lightmaps);
}
