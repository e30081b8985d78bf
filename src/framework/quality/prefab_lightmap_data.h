#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Renderer;
class Texture;
} // namespace engine

/// On a field's template: the baked light that it brings into whichever scene it is put in.
class PrefabLightmapData final : public engine::Component {
public:
    struct RendererInfo {
        engine::Ref<engine::Renderer> renderer;
        /// Into `m_Lightmaps`.
        int lightmapIndex = 0;
        engine::Vec4 lightmapOffsetScale{1, 1, 0, 0};

        void describe(engine::Fields& fields);
    };

    void describe(engine::Fields& fields) override;

    /// Appends its lightmaps to those of the scene's environment, and points its renderers at them.
    void EnableLightmapping();

private:
    std::vector<std::shared_ptr<engine::Texture>> m_Lightmaps;
    std::vector<RendererInfo> m_RendererInfo;
};
