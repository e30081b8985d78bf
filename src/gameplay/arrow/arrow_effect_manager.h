#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

#include <map>

namespace engine {
class Node;
}
class DelayDisable;

enum class ArrowState { fly, hit };

/// The trail that follows whichever arrow is flying.
class ArrowEffectManager final : public engine::Object {
public:
    /// Loads the effects; only the first call counts.
    void preLoadWhenArrowOK();
    /// Attaches the effect to `parent`. The trail of a flight is turned to look at `-offset`.
    void playArrowFx(ArrowState state, engine::Node& parent, engine::Vec3 offset);
    void stopArrowFx(ArrowState state);
    /// Whether the effect was last played on `parent`.
    bool isOn(const engine::Node* parent) const { return parent == carrier; }
    void ClearAll();

private:
    std::map<ArrowState, engine::Ref<DelayDisable>> arrowFxCached;
    bool isPreloadFinshed = false;
    engine::Ref<engine::Node> carrier;
};
