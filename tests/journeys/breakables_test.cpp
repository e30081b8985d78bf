#include "engine/physics/rigidbody.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "gameplay/match/player_info.h"
#include "journeys/level_journey.h"
#include "screens/hud/shatter_mesh_view.h"
#include "screens/overlays/quit_view.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"

// The breakable targets' levels, played by touches: bottles that one arrow takes in a line, and props
// that take several arrows and burst.
namespace {

/// The pause button at the top right, in window pixels from the bottom left.
constexpr engine::Vec2 pauseButton{487, 905};
/// Frames from a loose to the bottles' burst, at most, and the seconds within which a burst's calls end.
constexpr int burstFrames = 300;
constexpr float leftoverSeconds = 12;
/// What one breakable scores.
constexpr int bottleScore = 5;
/// A prop's hit points, and what each arrow takes of them.
constexpr int propPoints = 30, arrowDamage = 10;
/// How long the next round waits for the pieces of a shattered target, in seconds.
constexpr float explodeWait = 1.3f;
/// Seconds after a burst by which its pieces lie still; the crate clears them away at eight.
constexpr float piecesSettle = 6;
/// Below this speed, in units a second, a piece lies still (what it has left is a slow slide).
constexpr float stillSpeed = 0.5f;
/// How far from its crate a piece may come to lie, in units.
constexpr float scatterReach = 12;

class BreakablesJourney : public support::LevelJourney {
protected:
    /// The target of the match whose template holds `part`.
    static TargetObject* targetOf(const engine::Node& part) {
        TargetManager* manager = TargetManager::Instance();
        for (int round = 0; manager && round < maxRounds; ++round)
            for (TargetObject* target : manager->targetsOf(round))
                for (const engine::Node* up = &part; up; up = up->parent())
                    if (up == &target->node())
                        return target;
        return nullptr;
    }
    static constexpr int maxRounds = 16;
};

TEST_F(BreakablesJourney, oneArrowThroughABenchOfSevenBreaksThemAllInSlowMotion) {
    openLevel(7);
    // The nearest bench stands straight down the hall, its seven bottles in a line.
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

TEST_F(BreakablesJourney, aCrateLosesItsHitPointsAndBurstsIntoPiecesThatComeToRestBeforeTheNextRound) {
    openLevel(6);
    const std::vector<engine::Node*> crates = scoreNodes("crate");
    ASSERT_FALSE(crates.empty());
    engine::Node* crate = crates.front();
    TargetObject* target = targetOf(*crate);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->m_shatter(), propPoints);
    engine::Node* breakup = target->node().find("body/breakup");
    ASSERT_TRUE(breakup);
    std::vector<engine::Node*> pieces;
    for (engine::Node* child : breakup->children())
        if (child->get<engine::Rigidbody>())
            pieces.push_back(child);
    ASSERT_FALSE(pieces.empty());
    const float crateMiddle = target->transCenter().position().y;
    // The hit-point bar over the crate shows what is left of its points.
    const auto barReads = [&]() -> std::string {
        const auto* bar = target->node().getInChildren<ShatterMeshView>(engine::Search::All);
        const engine::Node* value = bar ? bar->node().find("value") : nullptr;
        const auto* text = value ? value->get<engine::Text>() : nullptr;
        return text ? text->text : "no bar";
    };
    EXPECT_EQ(barReads(), std::to_string(propPoints));

    // Each arrow takes its share of the hit points; the last bursts the crate, and the shooter stands ready
    // again only once the pieces have had their time.
    float burstAt = -1, readyAt = -1;
    for (int arrow = 1; arrow * arrowDamage <= propPoints; ++arrow) {
        const engine::Vec3 aim = target->transCenter().position();
        shootAt([&] { return aim; });
        for (int frame = 0; frame < 900; ++frame) {
            runFrames();
            if (burstAt < 0 && target->m_shatter() == 0)
                burstAt = engine::time::now();
            Shooter* shooter = engine::scene::findFirst<Shooter>();
            if (frame > 10 && shooter && shooter->VisionOk() &&
                shooter->Status() == Shooter::Shoot_Status::Idle)
                break;
        }
        readyAt = engine::time::now();
        picture("crate_" + std::to_string(arrow));
        EXPECT_EQ(target->m_shatter(), propPoints - arrow * arrowDamage) << "after arrow " << arrow;
        if (target->m_shatter() > 0) {
            EXPECT_EQ(barReads(), std::to_string(target->m_shatter())) << "after arrow " << arrow;
        }
    }
    ASSERT_GE(burstAt, 0) << "the crate burst";
    EXPECT_GE(readyAt - burstAt, explodeWait) << "the next round waited for the pieces";
    EXPECT_TRUE(std::ranges::none_of(breakup->children(), [](engine::Node* child) {
        return child->name() == "whole" && child->isActive() && child->get<engine::Renderer>() &&
               child->get<engine::Renderer>()->isEnabled();
    })) << "the intact crate is gone";

    // The pieces fly, fall and lie still before they are cleared away.
    const engine::Vec3 cratePlace = target->node().position();
    while (engine::time::now() < burstAt + piecesSettle)
        runFrames();
    int resting = 0, fallen = 0, near = 0;
    for (engine::Node* piece : pieces) {
        const auto* body = piece->get<engine::Rigidbody>();
        resting += piece->isActive() && !body->isKinematic() && glm::length(body->velocity()) < stillSpeed;
        fallen += piece->position().y < crateMiddle;
        near += glm::distance(piece->position(), cratePlace) < scatterReach;
    }
    picture("crate_pieces");
    EXPECT_EQ(resting, static_cast<int>(pieces.size())) << "every piece flew and came to rest";
    EXPECT_EQ(near, static_cast<int>(pieces.size())) << "the pieces lie about the crate, not down the hall";
    EXPECT_GE(fallen, static_cast<int>(pieces.size()) * 3 / 4) << "the pieces fell";
}

TEST_F(BreakablesJourney, leavingWhileBottlesBurstAndTheirCallsWaitGoesBackToTheLobbyCleanly) {
    openLevel(7);
    const engine::Vec3 aim = scoreNodes("bottle_green").front()->position() + engine::Vec3{0, 0.3f, 0};
    shootAt([&] { return aim; });
    // Pieces in the air, time slowed, and the bottles' hiding calls still to come.
    for (int frame = 0; frame < burstFrames && engine::time::scale() == 1; ++frame)
        runFrames();
    ASSERT_LT(engine::time::scale(), 1) << "the bottles burst";
    tap(pauseButton);
    runSeconds(0.5f);
    QuitView* dialog = engine::scene::findFirst<QuitView>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->node().find("Canvas")->isActiveSelf()) << "the pause button opened the dialog";
    EXPECT_TRUE(dialog->node().find("Canvas/panel/ShootQuit")->isActiveSelf());
    QuitView::confirmAbandon = nullptr;
    dialog->node().find("Canvas/panel/ShootQuit/home")->get<engine::Button>()->clicked();
    for (int frame = 0; frame < 1200 && engine::scene::activeName() != "Game"; ++frame)
        runFrames();
    EXPECT_EQ(engine::scene::activeName(), "Game");
    EXPECT_FALSE(engine::scene::findFirst<Shooter>());
    // Long enough for every call that the match left behind.
    runSeconds(leftoverSeconds);
    EXPECT_FLOAT_EQ(engine::time::scale(), 1) << "normal time came back";
}

} // namespace
