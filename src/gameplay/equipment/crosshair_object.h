#pragma once

#include "engine/scene/node.h"
#include "gameplay/equipment/bow_anim.h"

namespace engine {
class Animation;
}

/// The crosshair of the rig: it plays the rig's poses, and shows when the aim is on a head.
class CrosshairObject final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Asking for the pose that it shows already does not restart it. It never plays the intro.
    void PlayAnim(Bow_Anim state, float speed);
    void OnHeadShot(bool onHead);

private:
    void start() override;

    engine::Ref<engine::Animation> m_anim;
    Bow_Anim mCurStatus = Bow_Anim::intro;
};
