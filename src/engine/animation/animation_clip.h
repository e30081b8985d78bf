#pragma once

#include "engine/assets/asset.h"
#include "engine/math/easing.h"
#include "engine/math/vector.h"

#include <optional>
#include <vector>

namespace engine {

class FieldReader;

/// What happens at a clip's end: it stops, starts over, turns round, or goes on showing its last frame.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// One value of one node, over time.
struct AnimationTrack {
    /// `Rotation` keys are quaternions (x, y, z, w), which turn the shorter way. `EulerAngles` keys are
    /// degrees, and may wind past 360. `Active` and bool fields always step: 1 is true.
    enum class Property { Position, Rotation, EulerAngles, Scale, Active, Field };

    struct Key {
        float time = 0;
        Vec4 value;
        /// How the value gets here from the key before. With none, it jumps when the time has come.
        std::optional<Easing> easing = Easing::Linear;
    };

    std::string path; ///< From the node that plays the clip; "." is that node.
    Property property = Property::Position;
    std::vector<Key> keys; ///< At least one, in order of time.

    std::string component; ///< With `field`, what a `Field` track drives: "Image" and "color", say.
    std::string field;     ///< Any number, bool, vector or colour that the component describes, or "enabled".
    /// The one element of the position, angles, scale, vector or colour that it drives, if not all. Each
    /// key gives it the same element of its own value.
    std::optional<int> axis;

    /// Before the first key, the first; after the last, the last.
    Vec4 valueAt(float time) const;
};

/// A call that a clip makes in passing, as a `BoundAction` does.
struct AnimationEvent {
    float time = 0;
    std::string node = ".";
    std::string call;
    std::string argument;
};

/// A piece of motion that any tree with the right names can play. See docs/content/animation.md.
///
/// A model's import makes one with `addTrack`: for each animated node, a `Position`, `Rotation` and `Scale`
/// track with its path from the model's root and keys eased `Linear`, or stepped (no easing). The model then
/// answers "model#clip", and its root carries an `Animation` with a state for each clip.
class AnimationClip final : public Asset {
public:
    /// The wrap mode that states made from this clip begin with.
    WrapMode wrapMode = WrapMode::Once;

    /// Each makes the clip long enough to hold what is added. A track needs a key; keys and events are put
    /// in order of time.
    void addTrack(AnimationTrack track);
    void addEvent(AnimationEvent event);
    /// Reads a ".clip.json", or a clip written out in a template. Throws when it does not fit, saying where.
    void read(const FieldReader& reader);

    /// In seconds.
    float length() const { return seconds; }
    const std::vector<AnimationTrack>& tracks() const { return allTracks; }
    const std::vector<AnimationEvent>& events() const { return allEvents; }

private:
    std::vector<AnimationTrack> allTracks;
    std::vector<AnimationEvent> allEvents;
    float seconds = 0;
};

/// A field that holds a clip takes its path, or the clip written out in place.
void readField(std::shared_ptr<AnimationClip>& clip, const FieldReader& reader);

/// The loader of ".clip.json".
std::shared_ptr<Asset> loadClip(AssetFile& file);

} // namespace engine
