#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "framework/boot/booted_game.h"
#include "gameplay/shooter/shooter.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>

// Rings that slide, swing and circle, shot by an archer who reckons where each will be when the arrow
// strikes: after the bow's loose, and when the round lets them move on as the arrow flies, after its flight.
namespace {

constexpr int movingRings = 4;

class MovingTargetsJourney : public support::BootedGame, public testing::WithParamInterface<bool> {};

TEST_P(MovingTargetsJourney, theMovingRingsAreStruckForGold) {
    const bool keepMoving = GetParam();
    Archer archer(host, runner, {.style = Archer::Style::Perfect, .seed = 3});
    boot();
    ASSERT_TRUE(archer.boot());
    RuntimeProxy<QV::Data::PlayerProxy>()->setMaxlevel(movingRings - 1);
    ASSERT_TRUE(archer.enterLevel(movingRings));
    if (keepMoving) {
        // Arrows fly their arc while the rings go on moving.
        Shooter* rig = Archer::shooter();
        rig->IsTrack = false;
        rig->IsResumeWhenHit = true;
    }
    for (int arrow = 0; arrow < 20 && !archer.matchOver(); ++arrow)
        archer.shoot();
    const Archer::Outcome ended = archer.outcome();
    ASSERT_TRUE(ended.ended) << ended.problem;
    EXPECT_EQ(ended.medal, "gold") << ended.json();
}

INSTANTIATE_TEST_SUITE_P(StoppedOrMovingInFlight, MovingTargetsJourney, testing::Bool());

} // namespace
