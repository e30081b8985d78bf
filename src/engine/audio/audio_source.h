#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Voice;

/// Plays one clip at a time, equally in both ears. It keeps real time, with or without a sound device;
/// it waits while the application is paused, and stops when it is switched off.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// Plays whenever it is switched on.
    bool playOnAwake = false;

    void describe(Fields& fields) override;
    void afterAnimated() override { tuneVoice(); }

    const std::shared_ptr<AudioClip>& clip() const { return ownClip; }
    /// Stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    /// From 0 to 1.
    float volume() const { return gain; }
    void setVolume(float value);
    /// 2 is an octave higher and twice as fast.
    float pitch() const { return speed; }
    void setPitch(float value);
    bool loops() const { return looping; }
    void setLoop(bool value);

    /// From the start. Does nothing without a clip, or while switched off.
    void play();
    void stop();
    bool isPlaying() const;
    /// Seconds into the clip; 0 when it is not playing.
    float time() const;

private:
    friend class Mixer;

    void onEnable() override;
    void onDisable() override { stop(); }

    double secondsPlayed() const;
    void markTime();
    void tuneVoice();

    std::shared_ptr<AudioClip> ownClip;
    float gain = 1;
    float speed = 1;
    bool looping = false;

    bool sounding = false;
    double markedAt = 0; ///< When, by the mixer's clock, it was `markedTime` into the clip.
    double markedTime = 0;
    std::unique_ptr<Voice> voice; ///< None without a device.
    /// Begun as another source began the same one-shot a moment before: it keeps time, but is not heard.
    bool doubled = false;
};

} // namespace engine
