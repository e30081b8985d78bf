/*
 * Turns a resource name and a row ID into asset paths, and brings in the two heads-up pieces that
 * show a target's points. The ID picks the old or the current root folder, and searchPaths then
 * lists the candidates that loadVerResource tries in turn. Those loads give their result at once,
 * while the heads-up pieces go through the asynchronous loader and reach the caller by a callback
 * once the template has arrived.
 */
#include "targets/target_obj_loader.h"

#include "data/data_core.h"
#include "data/install/ab_group.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"

#include <fmt/format.h>

namespace {

constexpr const char* shatterBarPath = "UnPack/shatter_mesh";
constexpr const char* floatingScorePath = "UnPack/score_anim";

/// Loads a heads-up piece in a later frame; a piece that is missing, or no template, never arrives.
void loadHeadsUp(const std::string& path,
                 std::function<void(const std::shared_ptr<engine::Template>&)> made) {
    if (!Core::ResLoader)
        return;
    Core::ResLoader->LoadAsync<engine::Template>(path, [made](std::shared_ptr<engine::Template> piece) {
        if (piece)
            made(piece);
    });
}

} // namespace

std::shared_ptr<engine::Template> TargetObjLoader::loadTargetRes(std::string_view name, int targetId) {
    return loadVerResource<engine::Template>(isOldVersion(targetId) ? TargetOldPath : TargetRootPath, name);
}

std::shared_ptr<engine::AnimationClip> TargetObjLoader::loadAnimationClipRes(std::string_view name,
                                                                             int targetId) {
    return loadVerResource<engine::AnimationClip>(isOldVersion(targetId) ? AnimOldPath : AnimRootPath, name);
}

// The order is the preference, because the caller takes the first path that loads: root
// "Prefabs/Targets/", name "duck" and group kind 2 give "Prefabs/Targets/v2/duck" and then
// "Prefabs/Targets/duck". Kind 0, or no group, leaves just the plain path.
std::vector<std::string> TargetObjLoader::searchPaths(std::string_view rootPath, std::string_view name) {
    std::vector<std::string> paths;
    const ABVersion* version = Core::DCore ? ABGroup::mGroup() : nullptr;
    if (version && version->kindOfVersion() > 0)
        paths.push_back(fmt::format("{}v{}/{}", rootPath, version->kindOfVersion(), name));
    paths.push_back(fmt::format("{}{}", rootPath, name));
    return paths;
}

void TargetObjLoader::loadTargetShatter(engine::Vec3 pos, engine::Node& parent, Loaded loadFinished) {
    // The parent can be destroyed before the template arrives, so the callback holds a Ref and
    // gives up once that is null.
    engine::Ref<engine::Node> under(parent);
    loadHeadsUp(shatterBarPath, [under, pos, loadFinished](const std::shared_ptr<engine::Template>& piece) {
        if (!under)
            return;
        engine::Node& bar = engine::instantiate(piece, under.get());
        bar.setLocalPosition(pos);
        if (loadFinished)
            loadFinished(bar);
    });
}

void TargetObjLoader::loadTargetScore(Loaded loadFinished) {
    loadHeadsUp(floatingScorePath, [loadFinished](const std::shared_ptr<engine::Template>& piece) {
        engine::Node& score = engine::instantiate(piece);
        if (loadFinished)
            loadFinished(score);
    });
}
