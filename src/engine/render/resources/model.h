#pragma once

#include "engine/assets/template.h"

namespace engine {

/// A glTF file as a template. The scene's top nodes are the children of its root, which has the clips.
class Model final : public Template {
public:
    using Parts = std::vector<std::pair<std::string, std::shared_ptr<Asset>>>;

    Model(std::unique_ptr<Node> root, Parts parts) : Template(std::move(root)), parts(std::move(parts)) {}
    static std::shared_ptr<Model> load(AssetFile& file);

    /// A clip by its name, or a mesh by its own name or that of a node which shows it.
    std::shared_ptr<Asset> part(std::string_view name, const std::type_info& kind) const override;

private:
    Parts parts;
};

} // namespace engine
