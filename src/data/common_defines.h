#pragma once

#include "data/shared_enums.h"
#include "framework/sound/sound_enum.h"

#include <array>
#include <string_view>

/// Small rules that the tables and the scenes share.
class CommonDefines {
public:
    /// The voice that calls a score, indexed by the score: "seven".
    static const std::array<SoundEnum, 31> SOUND_SCORE_SE;
    /// The same with the unit, "seven points", for the scores that have such a line.
    static const std::array<SoundEnum, 31> SOUND_POINTSCORE_SE;

    /// Tables write "none" where a row has no resource or effect.
    static bool IsEmptyString(std::string_view data);

    /// The material that a collider's tag names exactly, or `None`.
    static EnvMaterials getMaterial(std::string_view mTag);
    /// The kind of hit that a collider's layer names exactly, or `None`.
    static HitObjectType getHitType(std::string_view mLayer);
};
