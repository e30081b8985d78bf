#pragma once

#include "engine/scene/node.h"
#include "targets/target_attribs.h"

class TargetObject;

/// Answers a target's animation requests in place of its clips. The base handles none of them.
class AnimationPlayer : public engine::Component {
public:
    float PlayAnimation(TargetObjAniState anim, engine::Vec3 hitPos, engine::Vec3 hitDir);

    // True means handled: the target then does nothing of its own.
    virtual bool StopAnimation() { return false; }
    virtual bool PauseAnimation() { return false; }
    virtual bool ResumeAnimation() { return false; }

    // Each gives the seconds that it takes. After 0 the target plays its own clip.
    virtual float idle() { return 0; }
    virtual float reaction() { return 0; }
    virtual float hit(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) { return 0; }
    virtual float death(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) { return 0; }
    virtual float explorsion() { return 0; }

    engine::Ref<TargetObject> targetObj;
};
