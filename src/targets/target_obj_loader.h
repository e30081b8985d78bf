#pragma once

#include "engine/assets/asset_source.h"
#include "engine/scene/node.h"

namespace engine {
class AnimationClip;
class Template;
} // namespace engine

/// Finds the assets that targets are built from. What is missing gives null.
class TargetObjLoader {
public:
    using Loaded = std::function<void(engine::Node& instance)>;

    static constexpr std::string_view TargetRootPath = "Prefabs/Targets/";
    static constexpr std::string_view TargetOldPath = "Prefabs/Targets_old/";
    static constexpr std::string_view AnimRootPath = "Prefabs/AnimationClips/";
    static constexpr std::string_view AnimOldPath = "Prefabs/AnimationClips_old/";

    /// The rows whose assets lie in the old folders.
    static constexpr bool isOldVersion(int targetId) { return targetId >= 100001 && targetId <= 199999; }

    static std::shared_ptr<engine::Template> loadTargetRes(std::string_view name, int targetId);
    static std::shared_ptr<engine::AnimationClip> loadAnimationClipRes(std::string_view name, int targetId);

    /// The copy made for this install's A/B group, or else the plain asset.
    template <class T>
    static std::shared_ptr<T> loadVerResource(std::string_view rootPath, std::string_view name) {
        for (const std::string& path : searchPaths(rootPath, name))
            if (auto asset = engine::resources().load<T>(path))
                return asset;
        return nullptr;
    }

    /// Puts a hit-point bar at `pos` under `parent` in a later frame.
    static void loadTargetShatter(engine::Vec3 pos, engine::Node& parent, Loaded loadFinished);
    /// Puts a floating score into the scene in a later frame.
    static void loadTargetScore(Loaded loadFinished);

private:
    static std::vector<std::string> searchPaths(std::string_view rootPath, std::string_view name);
};
