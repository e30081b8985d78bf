#pragma once

#include "engine/scene/node.h"

class AnimationPlayer;
namespace engine {
class Collider;
}

/// The parts of a target's template that the game needs to find. Each may be left out.
struct TargetShapeData {
    void describe(engine::Fields& fields);

    engine::Ref<engine::Node> center;
    engine::Ref<engine::Node> HitDeathNode;   ///< Plays the hit and death clips.
    engine::Ref<engine::Node> EventNodeName;  ///< Plays the control animation.
    engine::Ref<engine::Node> ShatterPosNode; ///< Holds the hit-point bar in shatter mode.
    engine::Ref<AnimationPlayer> aniPlayer;
};

/// Makes the template on whose root it sits a target.
class TargetData final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    TargetShapeData shape;
    int TargetEffectID = 1;
    int TargetScoreAreaGroupID = 1;
    /// Each on a node named after its ring, from 1. Without any, all colliders so named count.
    std::vector<engine::Ref<engine::Collider>> colliders;
};

/// Makes a target a container of waves, which fill one round after another.
class TargetChild final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// One spawn point for each id of `roundTargetIds`, in the same order.
    std::vector<engine::Ref<engine::Node>> nodes;
    /// For each wave its target ids, joined by "#".
    std::vector<std::string> roundTargetIds;
    /// For each wave the seconds allowed.
    std::vector<float> roundIntervals;
};
