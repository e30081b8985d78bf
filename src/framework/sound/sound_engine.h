#pragma once

#include "engine/core/event.h"
#include "framework/lifetime/lumo_singleton.h"

#include <array>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

/// The game's eight sound channels, on one node that lasts across scenes. Channel 0 carries the music and 1
/// to 7 the effects, as the callers' masks choose; any channel may fade its volume over game time.
///
/// A mask has bit i for channel i. An `int` result is the channel that plays, or -1 when none does.
class SoundEngine final : public LumoSingleton<SoundEngine> {
public:
    static constexpr int AUDIO_SOURCE_MAX_COUNT = 8;

    /// On the first idle channel of all eight, at full volume at once, or fading up to it over `time`.
    int PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    int PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float time);
    /// On the first idle channel of the mask.
    int PlayClip(const std::shared_ptr<engine::AudioClip>& clip, int mask, bool loop, float volumn);
    /// On the first channel of the mask, stopping what it played.
    int PlayClipForce(const std::shared_ptr<engine::AudioClip>& clip, int mask, bool loop, float volumn);

    /// At once; it ends any fade of the channel.
    void SetVolume(int i, float newVol);
    /// From the current volume over `time` seconds of game time. A channel that fades to silence stops.
    void SetVolume(int i, float newVol, float time);
    /// Every channel that holds the clip.
    void SetVolume(const std::shared_ptr<engine::AudioClip>& clip, float newVol);
    void SetVolume(const std::shared_ptr<engine::AudioClip>& clip, float newVol, float time);

    /// Every playing channel that holds the clip.
    void StopClip(const std::shared_ptr<engine::AudioClip>& clip);
    /// Does nothing outside 0 to 7.
    void StopChannel(int i);
    /// Every channel whose bit is clear in the mask.
    void StopAllExcept(int mask);

    /// Null outside 0 to 7.
    engine::AudioSource* channel(int i) const;

private:
    static constexpr float instantly = 0.00001f;

    void OnAwake() override;
    void update() override;
    void onDestroy() override;

    static bool inRange(int i) { return i >= 0 && i < AUDIO_SOURCE_MAX_COUNT; }
    static bool inMask(int mask, int i) { return (mask >> i & 1) != 0; }
    void startChannel(int i, const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    void followMainCamera(bool move);

    std::array<engine::Ref<engine::AudioSource>, AUDIO_SOURCE_MAX_COUNT> sources;
    std::array<float, AUDIO_SOURCE_MAX_COUNT> oldVolume{};
    std::array<float, AUDIO_SOURCE_MAX_COUNT> newVolume{};
    std::array<float, AUDIO_SOURCE_MAX_COUNT> transitionStart{};
    std::array<float, AUDIO_SOURCE_MAX_COUNT> transitionTime{};
    engine::Ref<engine::Node> cam;
    engine::Subscription sceneLoaded{};
};
