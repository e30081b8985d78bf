/*
 * Loads audio clips by name, at once or over frames, with both ways sharing one cache. The mode
 * decides whether a call reads and fills that cache; without the flag, it goes to the resources
 * every time.
 */
#include "framework/sound/sound_loader.h"

#include "engine/assets/asset_source.h"
#include "engine/audio/audio_clip.h"
#include "framework/tasks/coroutine_provider.h"

namespace {

bool caches(ResCacheMode mode) {
    return ResCacheModeExt::IsSet(mode, ResCacheMode::Cache);
}

} // namespace

std::string SoundLoader::pathOf(const std::string& name) {
    return std::string(SoundFolder) + "/" + name;
}

std::shared_ptr<engine::AudioClip> SoundLoader::Load(const std::string& name, ResCacheMode mode) {
    if (caches(mode))
        if (const auto hit = container.find(name); hit != container.end())
            return hit->second;
    std::shared_ptr<engine::AudioClip> clip = engine::resources().load<engine::AudioClip>(pathOf(name));
    if (caches(mode))
        container[name] = clip;
    return clip;
}

void SoundLoader::LoadAsync(const std::string& name, ResCacheMode mode, Loaded jobdone) {
    CoroutineProvider::Instance().startRoutine(loadOverFrames(name, mode, std::move(jobdone)));
}

// Name and callback are taken by value, for the routine outlives the call that started it and
// references could dangle across the yield.
engine::Routine SoundLoader::loadOverFrames(std::string name, ResCacheMode mode, Loaded jobdone) {
    // The loader is never destroyed, so the routine may reach it after any number of frames.
    SoundLoader& self = Instance();
    std::shared_ptr<engine::AudioClip> clip;
    const auto hit = caches(mode) ? self.container.find(name) : self.container.end();
    if (hit != self.container.end()) {
        clip = hit->second;
    } else {
        const auto request = engine::resources().loadAsync(pathOf(name), typeid(engine::AudioClip));
        // Nothing marks a load as under way, so a second request for the same name during the wait
        // loads again.
        co_yield request;
        clip = std::static_pointer_cast<engine::AudioClip>(request->result());
    }
    // Without a clip the routine ends here: jobdone is not called, so a caller must not wait on
    // it.
    if (!clip)
        co_return;
    if (caches(mode))
        self.container[name] = clip;
    if (jobdone)
        jobdone(clip, pathOf(name));
}
