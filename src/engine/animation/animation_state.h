#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

/// A clip under a name, with a speed and a playhead of its own. `instanceId` tells states apart.
class AnimationState final : public Object {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    /// Negative plays backwards, and 0 holds the pose.
    float speed = 1;
    WrapMode wrapMode;

    const std::string& name() const { return ownName; }
    const std::shared_ptr<AnimationClip>& clip() const { return ownClip; }
    float length() const { return ownClip->length(); }

    /// Seconds into the clip. It never runs past the ends: a loop starts over at 0.
    float time() const;
    void setTime(float seconds);
    /// The same as a share of the length.
    float normalizedTime() const { return length() > 0 ? time() / length() : 0; }
    void setNormalizedTime(float share) { setTime(share * length()); }

    /// Moves the playhead and notes the events that it passes. True when it has reached an end of the clip.
    bool advance(float seconds, std::vector<AnimationEvent>& passed);

private:
    void noteEvents(float from, float to, std::vector<AnimationEvent>& passed) const;
    /// The time after which it repeats itself; 0 if it does not.
    float period() const;

    std::string ownName;
    std::shared_ptr<AnimationClip> ownClip;
    float playhead = 0;
    bool justPlaced = true; ///< An event exactly under the playhead has yet to be sent.
};

} // namespace engine
