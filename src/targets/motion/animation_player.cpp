/*
 * Turns a requested state into a call of the matching virtual method and passes on its seconds;
 * `wait` has no method and gives 0.
 */
#include "targets/motion/animation_player.h"

float AnimationPlayer::PlayAnimation(TargetObjAniState anim, engine::Vec3 hitPos, engine::Vec3 hitDir) {
    switch (anim) {
    case TargetObjAniState::idle: return idle();
    case TargetObjAniState::reaction: return reaction();
    case TargetObjAniState::hit: return hit(hitPos, hitDir);
    case TargetObjAniState::death: return death(hitPos, hitDir);
    case TargetObjAniState::explorsion: return explorsion();
    case TargetObjAniState::wait: break;
    }
    return 0;
}
