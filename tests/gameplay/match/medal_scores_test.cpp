/*
 * Parses level conditions, written as scores joined by "#", and checks the medals and the end of
 * the match that follow from them. The result is optional: some texts give no medals at all, while
 * a list that is too short throws.
 */
#include "gameplay/match/medal_scores.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(MedalScoresTest, TheMedalFollowsTheThreeScoresAndTheLastPartEndsTheMatch) {
    const auto scores = MedalScores::parse("10#20#30");
    ASSERT_TRUE(scores);
    // The scores are inclusive lower bounds: 19 is still copper and 20 already silver.
    const std::pair<int, ShootPhase> cases[] = {{9, ShootPhase::Fail},    {10, ShootPhase::Copper},
                                                {19, ShootPhase::Copper}, {20, ShootPhase::Silver},
                                                {30, ShootPhase::Gold},   {99, ShootPhase::Gold}};
    for (const auto& [score, medal] : cases)
        EXPECT_EQ(scores->medalFor(score), medal) << score;
    EXPECT_FALSE(scores->endsMatch(29));
    EXPECT_TRUE(scores->endsMatch(30));
}

TEST(MedalScoresTest, APartThatIsNoNumberCountsAsNoughtAndALastOneEndsNothing) {
    const auto scores = MedalScores::parse("x#20#gold");
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->copper, 0);
    EXPECT_EQ(scores->silver, 20);
    EXPECT_EQ(scores->gold, 0);
    // An unreadable last part leaves the goal unset instead of setting it to 0, which would end
    // the match at any score.
    EXPECT_FALSE(scores->goal);
    EXPECT_FALSE(scores->endsMatch(1000));
    // With four parts the goal is the fourth, 50, and not the gold score of 3.
    EXPECT_EQ(MedalScores::parse("1#2#3#50")->goal, 50);
}

TEST(MedalScoresTest, ALevelWithoutConditionHasNoMedalsAndOneWithTooFewScoresIsRefused) {
    EXPECT_FALSE(MedalScores::parse(""));
    EXPECT_FALSE(MedalScores::parse("none"));
    EXPECT_THROW(MedalScores::parse("10"), std::invalid_argument);
    EXPECT_THROW(MedalScores::parse("10#20"), std::invalid_argument);
}

} // namespace
