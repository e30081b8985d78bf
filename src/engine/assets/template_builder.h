#pragma once

// How template and scene files become trees of nodes. Only the engine includes this.
// The format is described in docs/content/templates.md.

#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace engine {

/// The tree that a template file describes, with every field set and `afterLoad` run, in no scene. Throws an
/// error that names the file and the node when the file does not fit.
std::unique_ptr<Node> buildTree(const AssetFile& file);

/// The same for a scene, whose root is unseen and so carries no components.
std::unique_ptr<Node> buildSceneTree(const AssetFile& file);

/// The loaders of ".json" templates and ".scene.json" scenes.
std::shared_ptr<Asset> loadTemplate(AssetFile& file);
std::shared_ptr<Asset> loadSceneAsset(AssetFile& file);

} // namespace engine
