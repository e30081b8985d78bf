#pragma once

#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Template;
}

/// Loads an arrow's template, and the scar that rides on every arrow. It hands over the templates themselves:
/// the arrow pool makes the arrows.
class ArrowLoader {
public:
    static constexpr const char* ArrowFolder = "Prefabs/Arrow";
    static constexpr const char* ScarAbPath = "Prefabs/Arrow/arrow_scar";

    /// The arrow named `name` in the arrows' folder.
    void init(const std::string& name) {
        mPrefabPath = name.empty() ? "" : std::string(ArrowFolder) + "/" + name;
    }
    const std::string& path() const { return mPrefabPath; }

    /// Nothing without a path.
    void LoadAsync(std::function<void(std::shared_ptr<engine::Template>)> callback) const;
    void loadScar(std::function<void(std::shared_ptr<engine::Template>)> callback) const;

private:
    std::string mPrefabPath;
};
