/*
 * Turns one level event into at most one analytics call of VombrelSdk. A retry is reported as a
 * plain start, and the skill arguments are zero for finish, fail and quit.
 */
#include "sdk/tam_recorder.h"

#include "sdk/vombrel_sdk.h"

namespace {

// A level event carries no skill figures and no screen text.
constexpr int noSkill = 0;
constexpr int noSkillLevel = 0;
const std::string noScreenInfo;

} // namespace

void TamRecorder::LevelInfoEvent(int level, LevelStatus status, int arrow, int score, int star, int /*fps*/,
                                 std::string_view /*record*/) {
    switch (status) {
    case LevelStatus::LevelState_start:
    case LevelStatus::LevelState_retry: VombrelSdk::LevelStart(level); break;
    case LevelStatus::LevelState_finish:
        VombrelSdk::LevelFinish(level, arrow, score, star, noSkill, noSkillLevel, noScreenInfo);
        break;
    case LevelStatus::LevelState_fail:
        VombrelSdk::LevelFail(level, noSkill, noSkillLevel, noScreenInfo);
        break;
    case LevelStatus::LevelState_quit:
        VombrelSdk::LevelQuit(level, noSkill, noSkillLevel, noScreenInfo);
        break;
    // A value outside the enum, such as one cast from an integer, reports nothing.
    default: break;
    }
}
