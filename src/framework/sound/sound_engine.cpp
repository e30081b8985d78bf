/*
 * Plays clips on a fixed row of audio sources and moves their volumes over time. The play calls
 * pick a channel, start the clip and then set its volume; SetVolume only records a fade, which
 * update carries out frame by frame. Four arrays, indexed like the sources, hold each channel's
 * fade, and a change at once is stored as a fade already over, so update needs no separate case.
 */
#include "framework/sound/sound_engine.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"

#include <algorithm>

void SoundEngine::OnAwake() {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        sources[i] = node().add<engine::AudioSource>();
    // Under the lasting node the channels outlive every scene, and so does the music on channel 0.
    joinGlobalNode();
    followMainCamera(true);
    oldVolume.fill(1);
    newVolume.fill(1);
    transitionStart.fill(0);
    transitionTime.fill(instantly);
    sceneLoaded = engine::scene::loaded().add(
        engine::callback(this, [](SoundEngine& self, const std::string&) { self.followMainCamera(false); }));
}

void SoundEngine::onDestroy() {
    engine::scene::loaded().remove(sceneLoaded);
}

void SoundEngine::followMainCamera(bool move) {
    engine::Node* camera = engine::scene::findWithTag("MainCamera");
    if (!camera)
        return;
    cam = camera;
    if (move)
        node().setPosition(camera->position());
}

engine::AudioSource* SoundEngine::channel(int i) const {
    return inRange(i) ? sources[i].get() : nullptr;
}

void SoundEngine::startChannel(int i, const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    engine::AudioSource& source = *sources[i];
    source.setClip(clip);
    source.setLoop(loop);
    source.play();
}

int SoundEngine::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    return PlayClip(clip, loop, -1);
}

int SoundEngine::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float time) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (!sources[i]->isPlaying()) {
            startChannel(i, clip, loop);
            // A negative time stands for no fade.
            if (time < 0)
                SetVolume(i, 1);
            else
                SetVolume(i, 1, time);
            return i;
        }
    return -1;
}

int SoundEngine::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, int mask, bool loop, float volumn) {
    // Channels are tried from the lowest: mask 6 tries 1, then 2, and mask 0 gives -1.
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (inMask(mask, i) && !sources[i]->isPlaying()) {
            startChannel(i, clip, loop);
            SetVolume(i, volumn);
            return i;
        }
    return -1;
}

int SoundEngine::PlayClipForce(const std::shared_ptr<engine::AudioClip>& clip, int mask, bool loop,
                               float volumn) {
    // Takes the lowest channel of the mask even when a higher one is idle, so mask 6 always lands
    // on channel 1.
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (inMask(mask, i)) {
            startChannel(i, clip, loop);
            SetVolume(i, volumn);
            return i;
        }
    return -1;
}

void SoundEngine::SetVolume(int i, float newVol) {
    if (!inRange(i))
        return;
    oldVolume[i] = newVolume[i] = newVol;
    transitionStart[i] = 0;
    transitionTime[i] = instantly;
    sources[i]->setVolume(newVol);
}

void SoundEngine::SetVolume(int i, float newVol, float time) {
    if (!inRange(i))
        return;
    // Starts from the volume the source has now, so a fade that interrupts another does not jump:
    // one caught at 0.5 goes on from 0.5.
    oldVolume[i] = sources[i]->volume();
    newVolume[i] = newVol;
    transitionStart[i] = engine::time::now();
    transitionTime[i] = time;
}

void SoundEngine::SetVolume(const std::shared_ptr<engine::AudioClip>& clip, float newVol) {
    // Idle channels that still hold the clip are changed too.
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (sources[i]->clip() == clip)
            SetVolume(i, newVol);
}

void SoundEngine::SetVolume(const std::shared_ptr<engine::AudioClip>& clip, float newVol, float time) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (sources[i]->clip() == clip)
            SetVolume(i, newVol, time);
}

void SoundEngine::StopClip(const std::shared_ptr<engine::AudioClip>& clip) {
    for (const auto& source : sources)
        if (source->isPlaying() && source->clip() == clip)
            source->stop();
}

void SoundEngine::StopChannel(int i) {
    if (inRange(i))
        sources[i]->stop();
}

void SoundEngine::StopAllExcept(int mask) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (!inMask(mask, i))
            sources[i]->stop();
}

void SoundEngine::update() {
    const float now = engine::time::now();
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        engine::AudioSource& source = *sources[i];
        if (!source.isPlaying())
            continue;
        // A fade from 1 to 0 over 2 seconds begun at 10 gives t 0.5 and volume 0.5 at 11, and from
        // 12 on t stays at 1.
        float t = std::min((now - transitionStart[i]) / transitionTime[i], 1.0f);
        // Written as a negation to catch NaN too: a fade of 0 seconds read in the moment it was
        // set divides 0 by 0.
        if (!(t > 0))
            t = 0;
        const float volume = oldVolume[i] + (newVolume[i] - oldVolume[i]) * t;
        source.setVolume(volume);
        // Both tests are needed: a fade up from 0 also has volume 0 at first, but its goal is
        // above 0. A playing channel set to 0 at once stops here as well.
        if (newVolume[i] <= 0 && volume <= 0)
            source.stop();
    }
}
