/*
 * Turns a "bundle#clip" text into an animation clip, loaded through the target manager.
 */
#include "targets/effects/target_event_anim_clip.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/text.h"
#include "targets/target_manager.h"

std::shared_ptr<engine::AnimationClip> TargetEventAnimClip::load(TargetManager& targetMgr,
                                                                 std::string_view SpecOne) const {
    const std::vector<std::string> parts = engine::split(SpecOne, '#');
    if (parts.size() != 2)
        return nullptr;
    // "Birds#Fly" asks for "TargetsEtc/birds"; only the bundle's name is lowered, the clip's stays
    // "Fly".
    const std::string bundle = std::string(Eff_Base) + "/" + engine::lowerCase(parts[0]);
    // An asset of another kind also gives null.
    return std::dynamic_pointer_cast<engine::AnimationClip>(targetMgr.loadAsset(bundle, parts[1]));
}
