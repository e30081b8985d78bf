#pragma once

#include <string>
#include <string_view>

/// One level event, as a record.
struct TamRecordData {
    int levelType = 0;
    int level = 0;
    int levelState = 0;
    int moves = 0;
    int score = 0;
    int star = 0;
    int curLevelSkill = 0;
    int skillLv = 0;
    std::string screenInfo;
    int screenInfoLevel = 0;
    int fps = 0;
};

/// The one place where the game reports how levels go.
struct TamRecorder {
    enum class LevelStatus {
        LevelState_start = 1,
        LevelState_finish,
        LevelState_fail,
        LevelState_quit,
        LevelState_retry
    };
    enum class UserBehavior { EnterShop = 0, EnterEquip = 1, ChangeBow = 3, FirstBowLevel = 4 };

    /// Only a finish carries the arrows, the score and the star. `fps` and `record` are not passed on.
    static void LevelInfoEvent(int level, LevelStatus status, int arrow = 0, int score = 0, int star = 0,
                               int fps = 0, std::string_view record = {});

    /// The hook for what the player does in the shop; none of it is reported.
    static void RecordUserBehavior(UserBehavior) {}
};
