#pragma once

#include "engine/assets/template.h"
#include "targets/effects/target_effect_object.h"

#include <span>

/// A target's effects, each made once and kept hidden until it is needed.
class TargetFx final : public TargetEffectObject<engine::Template> {
public:
    /// The text for `Hit` pairs rings with effects: "9,10&spark,burst". Ring 0 stands for all others.
    void load(TargetManager& targetMgr, TargetEffStatus status, std::string_view SpecOne) override;
    void clearAll() override;

    std::span<const engine::Ref<engine::Node>> getFxList(TargetEffStatus status) const;
    /// The hit effect of a ring, or else that of ring 0, or else null. Only `Hit` has any.
    engine::Node* getFxList(TargetEffStatus status, int scoreIdx) const;

    /// Lists the hit effects in the debug log.
    void dump() const;

    /// Where the effects go. Set it before loading.
    engine::Ref<engine::Node> parent;

private:
    void generallyLoad(TargetManager& targetMgr, TargetEffStatus status, std::string_view SpecOne);
    void onlyLoadHit(TargetManager& targetMgr, std::string_view SpecOne);

    std::map<TargetEffStatus, std::vector<engine::Ref<engine::Node>>> m_FxGameObj;
    std::map<int, engine::Ref<engine::Node>> mHitFx;
};
