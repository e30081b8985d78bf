#pragma once

#include "data/shared_enums.h"

#include <optional>
#include <string_view>

/// The scores that a level's medals take, from its Condition: "copper#silver#gold".
struct MedalScores {
    /// None for a level without a Condition. A part that is no number counts as 0. Throws when there are
    /// fewer than three parts.
    static std::optional<MedalScores> parse(std::string_view condition);

    ShootPhase medalFor(int score) const;
    bool endsMatch(int score) const { return goal && score >= *goal; }

    int copper = 0;
    int silver = 0;
    int gold = 0;
    std::optional<int> goal; ///< The last part, if it is a number: the score that ends the match early.
};
