#pragma once

#include "data/profile/fog.h"
#include "data/shared_enums.h"

#include <optional>
#include <vector>

struct MedalData {
    int ID = 0;             ///< the level
    std::int16_t Medal = 0; ///< a `ShootPhase`

    bool operator==(const MedalData&) const = default;
};

/// Everything that is saved about the player. A record from a file may lack any of its lists.
struct LocalUser {
    using Owned = std::optional<std::vector<int>>;

    Hand hand = Hand::LeftHand;
    std::int16_t mute = 0; ///< `MuteType` flags
    int level = 0;         ///< the highest level won
    Int32Fog gold;
    int cur_bow = 0;
    Owned owned_bow;
    int cur_arrow = 0;
    Owned owned_Arrow;
    int cur_cross_hair = 0;
    Owned owned_cross_hair;
    int cur_arm = 0;
    Owned owned_arm;
    std::optional<std::vector<MedalData>> levelMedal;
    /// The moment at which there would have been no hearts, in UTC ticks; negative when they are full.
    std::int64_t heartUtcTicks = -1;
    int RewardBowId = 0;
    int RewardCodeCount = 0;
    bool hasRate = false;
    int luckOutLevel = 0;
};

/// Tells whether a record has changed. Both operations leave the medals out.
struct LocalUserCmp {
    /// Owned lists agree when both are present and hold the same ids, in any order.
    static bool Compare(const LocalUser& a, const LocalUser& b);
    static LocalUser CheapCopy(const LocalUser& a);
};
