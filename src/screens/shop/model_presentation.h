#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine {
class Animation;
class AnimationClip;
} // namespace engine

/// Shows an item on the shop's stage: it slides in from the side of the page change, then turns slowly
/// about its vertical axis until the page changes again.
class ModelPresentation final : public engine::Component {
public:
    /// Where a model waits out of the stage camera's view, in the stage's units.
    static constexpr engine::Vec3 parkedPosition{100, 100, 0};

    void describe(engine::Fields& fields) override;

    /// Brings the model in with `clipRight` or `clipLeft`, then lets it turn. A bow that has its own
    /// animation draws its string ("pull") while it is shown.
    void playAnim(bool fromRight, std::shared_ptr<engine::AnimationClip> clipRight,
                  std::shared_ptr<engine::AnimationClip> clipLeft, engine::Animation* bowAni);
    /// Stops the entry, lets the bow's string go ("idle") and parks the model out of view.
    void pauseAnim();

    bool turning() const { return autoRoate; }

    /// Degrees turned each frame.
    float angle = 1;
    float rotate_y = 0;
    bool autoRoate = false;
    engine::Vec3 DefautRotate{0, -90, 0};

private:
    void update() override;
    void attendAnimFinished();

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Animation> bowAnim;
};
