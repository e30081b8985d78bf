#pragma once

#include <memory>
#include <string_view>

class TargetManager;
namespace engine {
class AnimationClip;
}

/// Loads a target's extra clips from bundles.
class TargetEventAnimClip {
public:
    static constexpr std::string_view Eff_Base = "TargetsEtc";

    /// `SpecOne` is "bundle#clip". Null when there is no such clip.
    std::shared_ptr<engine::AnimationClip> load(TargetManager& targetMgr, std::string_view SpecOne) const;
};
