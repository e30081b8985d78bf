#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : wrapMode(clip->wrapMode), ownName(std::move(name)), ownClip(std::move(clip)) {}

float AnimationState::period() const {
    switch (wrapMode) {
    case WrapMode::Loop: return length();
    case WrapMode::PingPong: return 2 * length();
    default: return 0;
    }
}

// The playhead is a phase: within [0, length] for a clip that stops or holds, within [0, period) for one
// that repeats. A ping-pong clip comes back over the second half of its period.
float AnimationState::time() const {
    const float span = length();
    if (wrapMode == WrapMode::PingPong && playhead > span)
        return 2 * span - playhead;
    return std::min(playhead, span);
}

void AnimationState::setTime(float seconds) {
    const float span = length();
    if (wrapMode == WrapMode::Loop && span > 0)
        playhead = seconds - span * std::floor(seconds / span);
    else
        playhead = std::clamp(seconds, 0.0f, span);
    justPlaced = true;
}

bool AnimationState::advance(float seconds, std::vector<AnimationEvent>& passed) {
    const float step = seconds * speed;
    const float span = length();
    if (step == 0 || span <= 0)
        return span <= 0;
    const float repeat = period();
    const float from = playhead;
    float to = from + step;
    if (repeat == 0)
        to = std::clamp(to, 0.0f, span);
    noteEvents(from, to, passed);
    justPlaced = false;
    if (repeat == 0) {
        playhead = to;
        return step > 0 ? to >= span : to <= 0;
    }
    playhead = to - repeat * std::floor(to / repeat);
    // It has reached an end when it has crossed, or come to, a multiple of the length.
    const float turnsFrom = from / span;
    const float turnsTo = to / span;
    return step > 0 ? std::floor(turnsTo) > std::floor(turnsFrom) : std::ceil(turnsTo) < std::ceil(turnsFrom);
}

// Each stretch of one length of the phase shows the clip once, forwards or, for the way back of a
// ping-pong, backwards. An event counts where its time falls in a stretch that the move covers; the
// place it starts from counts only when the playhead has just been put there.
void AnimationState::noteEvents(float from, float to, std::vector<AnimationEvent>& passed) const {
    const auto& events = ownClip->events();
    if (events.empty())
        return;
    const float span = length();
    const bool forward = to > from;
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    const auto covers = [&](float phase) {
        if (phase == from)
            return justPlaced;
        return phase >= low && phase <= high;
    };
    std::vector<std::pair<float, const AnimationEvent*>> found;
    const bool repeats = period() > 0;
    const int first = repeats ? static_cast<int>(std::floor(low / span)) : 0;
    const int last = repeats ? static_cast<int>(std::floor(high / span)) : 0;
    // In the order of travel, so that events at one moment keep it too.
    for (int count = 0; count <= last - first; ++count)
        for (const AnimationEvent& event : events) {
            const int stretch = forward ? first + count : last - count;
            const bool backwards = wrapMode == WrapMode::PingPong && stretch % 2 != 0;
            const float phase = backwards ? (stretch + 1) * span - event.time : stretch * span + event.time;
            const bool seen = std::any_of(found.begin(), found.end(), [&](const auto& each) {
                return each.second == &event && each.first == phase;
            });
            if (!seen && covers(phase))
                found.emplace_back(phase, &event);
        }
    std::stable_sort(found.begin(), found.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    for (const auto& [phase, event] : found)
        passed.push_back(*event);
}

} // namespace engine
