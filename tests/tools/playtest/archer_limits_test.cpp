#include "engine/scene/node.h"
#include "framework/boot/booted_game.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>

// The archer gives up on a match that gives it nothing to shoot, within a limit in game time, and says why:
// a loop that shoots until the match is over never runs without end, whatever the game does.
namespace {

using testing::HasSubstr;

struct Limit {
    const char* name;
    float matchLimit;
    /// What its outcome says, and the game time that it may take at the most, in seconds.
    const char* problem;
    double mostSeconds;
};

class ArcherLimitsTest : public support::BootedGame, public testing::WithParamInterface<Limit> {};

TEST_P(ArcherLimitsTest, aMatchWithNothingInViewIsGivenUpWithinItsLimit) {
    const Limit limit = GetParam();
    boot();
    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 1, .matchLimit = limit.matchLimit}};
    ASSERT_TRUE(archer.boot());
    ASSERT_TRUE(archer.enterLevel(1));
    // Level 1's target is taken out of view: there is nothing left to shoot, and the match cannot end.
    TargetManager* targets = TargetManager::Instance();
    ASSERT_TRUE(targets);
    for (TargetObject* target : targets->foundRealTarget(0))
        target->node().setActive(false);

    const double start = host.clock();
    while (!archer.matchOver())
        if (!archer.shoot())
            archer.runFrames();
    const Archer::Outcome outcome = archer.outcome();
    EXPECT_FALSE(outcome.ended) << outcome.json();
    EXPECT_EQ(outcome.medal, "fail");
    EXPECT_THAT(outcome.problem, HasSubstr(limit.problem));
    EXPECT_LE(host.clock() - start, limit.mostSeconds);
    EXPECT_FALSE(archer.shoot()) << "a match given up on takes no more arrows";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ArcherLimitsTest,
    testing::Values(Limit{"nothingInView", 900, "no target to shoot came into view within 120 s", 200},
                    Limit{"matchTime", 30, "the match did not end within 30 s of game time", 45}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
