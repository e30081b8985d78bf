#include "engine/scene/time.h"
#include "gameplay/match/player_info.h"
#include "journeys/level_journey.h"

// The breakable targets' levels, played by touches: bottles that one arrow takes in a line, and props
// that take several arrows and burst.
namespace {

/// What one breakable scores.
constexpr int bottleScore = 5;

class BreakablesJourney : public support::LevelJourney {};

TEST_F(BreakablesJourney, oneArrowThroughABenchOfSevenBreaksThemAllInSlowMotion) {
    openLevel(4);
    // The nearest bench stands straight down the range, its seven bottles in a line.
    const std::vector<engine::Node*> before = scoreNodes("bottle_green");
    const std::vector<engine::Node*> brown = scoreNodes("bottle_brown");
    ASSERT_EQ(before.size() + brown.size(), 8u + 7u) << "two benches of bottles stand";
    engine::Node* first =
        before.front()->position().z < brown.front()->position().z ? before.front() : brown.front();
    // The line of sight rises along the bench, so it is aimed low on the first bottle and leaves through
    // the shoulders of the seventh.
    const engine::Vec3 aim = first->position() + engine::Vec3{0, 0.3f, 0};
    picture("bottles_ready");
    shootAt([&] { return aim; });
    picture("bottles_loosed");
    float slowest = 1;
    for (int frame = 0; frame < 600; ++frame) {
        runFrames();
        if (frame == 40 || frame == 120)
            picture("bottles_" + std::to_string(frame));
        slowest = std::min(slowest, engine::time::scale());
    }
    auto onBench = [&](std::vector<engine::Node*> nodes) {
        return std::ranges::count_if(nodes, [&](engine::Node* node) {
            return std::abs(node->position().x - first->position().x) < 0.5f;
        });
    };
    EXPECT_EQ(onBench(scoreNodes("bottle_green")) + onBench(scoreNodes("bottle_brown")), 0)
        << "every bottle of the bench broke";
    picture("bottles_after");
    Shooter* shooter = engine::scene::findFirst<Shooter>();
    ASSERT_TRUE(shooter && shooter->mCurPlayer);
    EXPECT_EQ(shooter->mCurPlayer->curScore, 7 * bottleScore) << "each bottle scored";
    EXPECT_LT(slowest, 0.5f) << "the seventh hit slowed time";
    EXPECT_FLOAT_EQ(engine::time::scale(), 1) << "normal time came back";
}

} // namespace
