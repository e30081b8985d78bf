/*
 * Feeds a recorded match into the touch simulator and paces it. play wires the callbacks and
 * starts the clock, an end that reports Loosing raises `waiting`, and fixedUpdate lets the round
 * end once `ready` agrees.
 */
#include "replay/watch_match_player.h"

#include "engine/scene/time.h"

namespace QV::Record {

void WatchMatchPlayer::play(ProMatch record, WatchFeed feed) {
    ready = std::move(feed.ready);
    // `end` runs before self is tested, so its status is returned even when the player is gone.
    auto end = [self = engine::Ref<WatchMatchPlayer>(this), end = std::move(feed.end)](engine::Vec3 pos) {
        const MoveEndStatus status = end ? end(pos) : MoveEndStatus::None;
        if (self && status == MoveEndStatus::Loosing)
            self->waiting = true;
        return status;
    };
    input.RegisterAim(std::move(record), std::move(feed.start), std::move(end), std::move(feed.aim));
    for (auto& [button, action] : feed.buttons)
        input.RegisterBtnCallBack(button, std::move(action));
    input.doQuitWork = std::move(feed.leave);
    DragProcessor::SimuInput = engine::Ref<engine::Object>(this);
    input.StartSimulate(engine::time::now());
}

void WatchMatchPlayer::fixedUpdate() {
    if (waiting && (!ready || ready())) {
        waiting = false;
        input.setRoundEndAnim(true);
    }
    input.Update(engine::time::now());
}

void WatchMatchPlayer::onDestroy() {
    // Cleared only while it still points here, so another object registered since keeps its place.
    if (DragProcessor::SimuInput.get() == this)
        DragProcessor::SimuInput = {};
}

} // namespace QV::Record
