#include "sdk/tam_recorder.h"

#include "engine/core/files.h"
#include "engine/host/host.h"
#include "sdk/brasq_sdk_mgr.h"
#include "sdk/standin.h"
#include "support/stage.h"

#include <gmock/gmock.h>

namespace {

using Status = TamRecorder::LevelStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AnalyticsTest : public support::Stage {
protected:
    Standin sdk;
};

TEST_F(AnalyticsTest, EachStatusBecomesItsLevelEvent) {
    const struct {
        Status status;
        std::vector<std::string> calls;
    } cases[] = {
        {Status::LevelState_start, {"voLevelStart(12)"}},
        {Status::LevelState_retry, {"voLevelStart(12)"}},
        {Status::LevelState_finish, {R"(voLevelFinish(12,7,250,2,0,0,""))"}},
        {Status::LevelState_fail, {R"(voLevelFail(12,0,0,""))"}},
        {Status::LevelState_quit, {R"(voLevelQuit(12,0,0,""))"}},
        {static_cast<Status>(0), {}},
        {static_cast<Status>(6), {}},
    };
    for (const auto& [status, calls] : cases) {
        // The values stay the same for each status, so the table shows what each event drops: a
        // finish passes on 7, 250 and 2, but 58 and the packed record reach none of the calls.
        TamRecorder::LevelInfoEvent(12, status, 7, 250, 2, 58, "packed record");
        // Taking the calls also forgets them, so each round sees its own.
        EXPECT_EQ(sdk.calls(), calls) << static_cast<int>(status);
    }
    TamRecorder::RecordUserBehavior(TamRecorder::UserBehavior::ChangeBow);
    EXPECT_THAT(sdk.calls(), IsEmpty());
}

TEST_F(AnalyticsTest, TheCrashReporterStartsWithTheBuildsIdWhenItsComponentWakes) {
    engine::Node::create("Crash").add<BrasqSDKMgr>();
    engine::host().reportCrash("A test", "details");
    EXPECT_THAT(engine::readFile((dataFolder / "crashes.log").string()), HasSubstr("[4c0b7e19a2] A test"));
}

} // namespace
