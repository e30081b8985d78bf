/*
 * Passes template requests on to the shared resource loader, which answers through the callback.
 * Without a loader, or for the arrow without a path, the callback is dropped uncalled, so callers
 * can't count on an answer.
 */
#include "gameplay/arrow/arrow_loader.h"

#include "engine/assets/template.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"

void ArrowLoader::LoadAsync(std::function<void(std::shared_ptr<engine::Template>)> callback) const {
    if (mPrefabPath.empty() || !Core::ResLoader)
        return;
    Core::ResLoader->LoadAsync<engine::Template>(mPrefabPath, std::move(callback), uncachedPrefab);
}

void ArrowLoader::loadScar(std::function<void(std::shared_ptr<engine::Template>)> callback) const {
    if (!Core::ResLoader)
        return;
    Core::ResLoader->LoadAsync<engine::Template>(ScarAbPath, std::move(callback), uncachedPrefab);
}
