#pragma once

#include "data/shared_enums.h"

/// The match that is about to be played.
struct PlayerParameter {
    int arm_id = 0;
    int bow_id = 0;
    int crossHair_id = 0;
    int arrow_id = 0;
    int choosenFieldID = 0; ///< the level
    Hand hand{};
    int seed = 0;
    GameMode mode{};
};

/// The result of the match just played.
struct PlayerShootParam {
    bool isNewLevel = false;
    int level = 0;
    int score = 0;
    int arrowed = 0;
    WinOrLose winLose{};
    ShootPhase phase{};
    int GoldScore = 0, SilverScore = 0, CopperScore = 0;
    int currency = 0; ///< the coins won
};
