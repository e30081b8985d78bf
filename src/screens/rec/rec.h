#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {
class Template;
}

class PageView;
class RecPage;

/// The scene "Rec", where recorded matches are listed and watched: it brings in the screen's root, hands it
/// the scene's pager and announces the screen.
class Rec final : public engine::Component {
public:
    static constexpr const char* RootTemplate = "UnPack/RecRoot";

    void describe(engine::Fields& fields) override;

    engine::Ref<PageView> pView;
    /// The pager's page template.
    engine::Ref<RecPage> cView;

private:
    void awake() override;
    void rootLoaded(const std::shared_ptr<engine::Template>& root);
};
