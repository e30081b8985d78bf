#pragma once

#include "framework/quality/equip_type.h"

#include <cstdint>

// The small vocabularies that the tables, the profile and the scenes have in common.

enum class Hand { LeftHand, RightHand };

/// Whether a match is played or is a recording being watched.
enum class GameMode { Watch, Play };

enum class WinOrLose { Win, Lose };

/// How a match ended, worst first. `None` while it runs and when it was abandoned.
enum class ShootPhase : std::uint8_t { None, Fail, Copper, Silver, Gold };

/// What a collider is made of. A collider's tag is the member's name.
enum class EnvMaterials {
    None,
    grass,
    rock,
    wood,
    metal,
    concrete,
    sand,
    cloth,
    brick,
    miss,
    treasure_gold,
    treasure_cash,
    bomb,
    shield,
    Max
};

/// What kind of thing an arrow met. A collider's layer is the member's name.
enum class HitObjectType { None, Ground, Wall, Target, Max };

/// The phase of a touch, as the shooter reports it and the recorder keeps it.
enum class TouchStatus : std::uint8_t { None, TouchBegin, TouchMove, TouchEnd };
