#pragma once

#include "engine/audio/audio_clip.h"
#include "targets/effects/target_effect_object.h"

/// A target's sounds. The base holds those that belong to no ring.
class TargetAudioPool final : public TargetEffectObject<engine::AudioClip> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    /// `SpecOne` lists clips by name, each perhaps for one ring: "thud,ding@10".
    void load(TargetManager& targetMgr, TargetEffStatus status, std::string_view SpecOne) override;
    void clearAll() override;

    using TargetEffectObject::getTargetEffect;
    /// The clip of a ring, or else any that belongs to no ring, or else null.
    Clip getTargetEffect(TargetEffStatus status, int index) const;
    Clip getRandomTargetEffect(TargetEffStatus status) const;

private:
    std::map<TargetEffStatus, std::map<int, Clip>> m_Audios;
};
