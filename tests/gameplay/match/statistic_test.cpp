/*
 * Feeds shots into a Statistic one by one and checks its run of high hits, its mark for shots with
 * several hits, and its current shot. addRound updates all of these, so the order of the shots
 * decides the outcome.
 */
#include "gameplay/match/statistic.h"

#include "gameplay/shooter/shoot_data.h"

#include <gtest/gtest.h>

namespace {

/// A shot that hit targets for these scores.
std::shared_ptr<ShootData> shot(std::vector<int> scores) {
    // An empty list of scores makes a shot without results, which stands for a miss.
    auto data = std::make_shared<ShootData>();
    for (const int score : scores) {
        ShootResult hit;
        hit.hitScore = score;
        data->listResults.push_back(hit);
    }
    return data;
}

TEST(Statistic, SingleHitsAboveNineMakeARunThatAMissOrALesserHitEnds) {
    struct Step {
        std::vector<int> scores;
        int combo;
    };
    // The 9 ends the run just as the miss does, and the 12 shows that any single hit above nine
    // counts, not just a ten.
    const Step steps[] = {{{10}, 1}, {{10}, 2}, {{}, 0}, {{10}, 1}, {{9}, 0}, {{12}, 1}};
    Statistic statistic;
    for (const Step& step : steps) {
        statistic.addRound(shot(step.scores));
        EXPECT_EQ(statistic.x10Combo, step.combo);
    }
    EXPECT_FALSE(statistic.multiTarget);
    EXPECT_EQ(statistic.shots().size(), std::size(steps));
}

TEST(Statistic, AShotOfTwoHitsMarksTheMatchAndFreezesTheRun) {
    Statistic statistic;
    statistic.addRound(shot({10}));
    statistic.addRound(shot({3, 10}));
    EXPECT_TRUE(statistic.multiTarget);
    statistic.addRound(shot({}));
    statistic.addRound(shot({10}));
    // The mark stays set although the shots since then had no hit and a single one.
    EXPECT_TRUE(statistic.multiTarget);
    EXPECT_EQ(statistic.x10Combo, 1);
    // The current shot is the latest one added; the two-hit shot would have answered 3 here.
    EXPECT_EQ(statistic.getCurRound().listResults.front().hitScore, 10);
}

TEST(Statistic, ThereIsNoCurrentShotBeforeTheFirst) {
    Statistic statistic;
    EXPECT_THROW(statistic.getCurRound(), std::out_of_range);
    // A null shot is refused with an exception of a different type from the one for asking too
    // early.
    EXPECT_THROW(statistic.addRound(nullptr), std::invalid_argument);
}

} // namespace
