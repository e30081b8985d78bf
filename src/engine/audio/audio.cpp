/*
 * Ties the sound into the engine by registering the components and the clip loader, then handing
 * the one Mixer to the frame steps, which drive it from then on.
 */
#include "engine/audio/audio.h"

#include "engine/assets/asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/host/host.h"
#include "engine/scene/frame.h"

namespace engine::audio {

void install() {
    registerComponents<AudioSource, AudioListener>();
    registerAssetKind<AudioClip>(".ogg", [](AssetFile& file) -> std::shared_ptr<Asset> {
        return std::make_shared<AudioClip>(std::move(file.bytes));
    });
    // An inaudible host skips only the loudspeaker; the mixer's clock still runs, so sources end
    // on time.
    if (host().isAudible())
        Mixer::current().openSpeaker();
    frame::add(frame::Step::BeginFrame, update);
    frame::add(frame::Step::Pause, [] { setPaused(true); });
    frame::add(frame::Step::Resume, [] { setPaused(false); });
    frame::add(frame::Step::ShutDown, shutDown);
}

void update() {
    Mixer::current().update();
}

void setPaused(bool paused) {
    Mixer::current().setPaused(paused);
}

void shutDown() {
    Mixer::current().closeAll();
}

} // namespace engine::audio
