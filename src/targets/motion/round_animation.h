#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Animation;
class AnimationClip;
} // namespace engine

/// Plays clips of its node's animation when certain rounds begin.
class RoundAnimation final : public engine::Component {
public:
    struct Info {
        void describe(engine::Fields& fields);

        int round = 0;
        std::vector<std::shared_ptr<engine::AnimationClip>> clips; ///< Played one after another.
        float speed = 1;                                           ///< Negative plays each from its end.
        float delay = 0;
    };

    void describe(engine::Fields& fields) override;

    void PlayRoundAnim(int round);

    /// Holds the delay.
    bool IsPause = false;

private:
    void awake() override;
    engine::Routine play(Info info);

    std::vector<Info> rounds;
    engine::Ref<engine::Animation> animation;
};
