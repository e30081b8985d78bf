#pragma once

// The sound device, the clock that sources keep, and what each playing source sounds through. Only the
// audio folder includes this.

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class OggDecoder;

/// One clip sounding on the device through an OpenAL source: unpacked whole, or piece by piece.
class Voice {
public:
    /// Starts `offset` seconds into the clip, unless it is paused. `whole` is the buffer of the unpacked
    /// clip, or 0 to stream it.
    Voice(std::shared_ptr<AudioClip> clip, unsigned whole, double offset, const AudioSource& tuning,
          bool paused);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void tune(float volume, float pitch, bool loop);
    /// Queues what a streamed clip needs next, and starts it again if it ran dry.
    void refill();
    void pause(bool paused);

private:
    /// Unpacks the next piece of a streamed clip into a buffer; false at the end of a clip that does not
    /// loop.
    bool fill(unsigned buffer);

    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<OggDecoder> stream;
    std::vector<unsigned> pieces;
    unsigned source = 0;
    bool loop = false;
    bool paused = false;
    bool drained = false;
};

/// Plays the sources through the loudspeaker, into a recording, or nowhere; its clock runs all the same.
///
/// A one-shot that a second source begins within a few frames of the first is heard once: the copies of one
/// sound, a hair apart, would only stack into one that passes full scale, as when an arrow goes through a row
/// of bottles and each of them plays its crash.
class Mixer {
public:
    static Mixer& current();

    /// Seconds of the host's clock, less those spent paused.
    double clock() const;

    /// The loudspeaker, if the machine has one. Without it, all is silent.
    void openSpeaker();
    void closeAll();

    /// Ends the sources that have played to their end, and feeds the others.
    void update();
    void setPaused(bool paused);

    /// Gives the source a voice if there is a device, and keeps it until it stops.
    void start(AudioSource& source);
    void stop(AudioSource& source);

    /// Mixes into `samples` rather than the loudspeaker, until `stopRecording`. Throws when it cannot.
    void startRecording(std::vector<float>& samples);
    void stopRecording();

private:
    struct Device;
    struct Unpacked {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer = 0;
    };

    Mixer();
    ~Mixer();

    Device* active() const;
    /// Moves every voice to the device that is now active.
    void switchDevice(Device* from);
    void giveVoice(AudioSource& source);
    /// Whether another sounding source began the same one-shot as `source` too short a while ago to be heard
    /// apart.
    bool doubles(const AudioSource& source) const;
    unsigned unpacked(const std::shared_ptr<AudioClip>& clip);
    void dropUnpacked();
    /// Mixes into the recording up to the host's present moment.
    void record();

    std::unique_ptr<Device> speaker;
    std::unique_ptr<Device> recorder;
    std::vector<float>* recording = nullptr;
    double recordingStart = 0;
    std::size_t recordedFrames = 0;
    std::vector<Ref<AudioSource>> sounding;
    std::map<const AudioClip*, Unpacked> clips;
    double pausedFor = 0;
    std::optional<double> pausedAt;
};

} // namespace engine
