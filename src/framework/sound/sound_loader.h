#pragma once

#include "engine/scene/routine.h"
#include "framework/lifetime/singleton.h"
#include "framework/loading/res_cache_mode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

/// Loads a kind of asset straight from the package's resources.
template <class T>
class IDirectLoader {
public:
    /// Gets the asset and its resource path.
    using Loaded = std::function<void(std::shared_ptr<T>, const std::string&)>;

    /// None when it is missing.
    virtual std::shared_ptr<T> Load(const std::string& name, ResCacheMode mode) = 0;
    /// Calls back only with an asset: a missing one calls nothing.
    virtual void LoadAsync(const std::string& name, ResCacheMode mode, Loaded jobdone) = 0;

protected:
    ~IDirectLoader() = default;
};

/// The game's clips, from the package's folder "Sound". Of `ResCacheMode` only `Cache` counts: it reads and
/// fills a cache that only grows, and that remembers a missing clip as none.
class SoundLoader final : public Singleton<SoundLoader>, public IDirectLoader<engine::AudioClip> {
public:
    static constexpr const char* SoundFolder = "Sound";

    std::shared_ptr<engine::AudioClip> Load(const std::string& name, ResCacheMode mode) override;
    /// Over frames, on `CoroutineProvider`.
    void LoadAsync(const std::string& name, ResCacheMode mode, Loaded jobdone) override;

    /// "Sound/" and the name.
    static std::string pathOf(const std::string& name);

private:
    friend Singleton;
    SoundLoader() = default;

    static engine::Routine loadOverFrames(std::string name, ResCacheMode mode, Loaded jobdone);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> container;
};
