#include "engine/scene/time.h"
#include "journeys/level_journey.h"
#include "targets/motion/physical_target.h"
#include "targets/motion/target_rigidbody.h"

#include <limits>

// Fruit thrown up over the yard, played by touches: a loosed arrow pauses the round, and the fruit in the
// air holds where it is, with all its waits, until the next round begins.
namespace {

/// How far, in units, a held fruit may drift in a frame: none.
constexpr float heldDrift = 1e-4f;
/// Seconds that a paused round must last for the hold to show.
constexpr float longPause = 0.5f;
/// Frames of one throw, from the toss to the fruit's return, and then some.
constexpr int throwCycleFrames = 8 * 60;
/// Units above its resting place at which a fruit is in the air.
constexpr float airborne = 0.5f;
/// The frames between the round's going on and the shooter's standing ready.
constexpr int resumeFrames = 10;

struct Thrown {
    engine::Node* node;
    TargetRigidbody* motion;
    engine::Vec3 heldAt;
    bool flying;
};

class ThrownTargetsJourney : public support::LevelJourney {
protected:
    static std::vector<Thrown> thrown() {
        std::vector<Thrown> found;
        for (PhysicalTarget* target : engine::scene::findAll<PhysicalTarget>())
            if (auto* motion = target->node().get<TargetRigidbody>())
                found.push_back({&target->node(), motion, target->node().position(),
                                 !motion->isKinematic && glm::length(motion->velocity) > 0});
        return found;
    }
    bool shooterReady() {
        Shooter* shooter = engine::scene::findFirst<Shooter>();
        return shooter && shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle;
    }
};

TEST_F(ThrownTargetsJourney, aLoosedArrowHoldsTheFruitInTheAirUntilTheNextRound) {
    openLevel(8);
    ASSERT_EQ(thrown().size(), 3u);
    // A whole throw, to learn where each fruit rests between throws.
    std::vector<float> restY(3, std::numeric_limits<float>::max());
    for (int frame = 0; frame < throwCycleFrames; ++frame) {
        runFrames();
        const std::vector<Thrown> now = thrown();
        for (std::size_t i = 0; i < now.size(); ++i)
            restY[i] = std::min(restY[i], now[i].heldAt.y);
    }
    // Once a fruit is up, shoots well above the throws, so that the arrow meets nothing.
    for (int frame = 0; frame < throwCycleFrames && std::ranges::none_of(thrown(), &Thrown::flying); ++frame)
        runFrames();
    const engine::Vec3 sky{0, 60, 120};
    shootAt([&] { return sky; });
    runFrames(1);
    const std::vector<Thrown> held = thrown();
    picture("thrown_held");
    const float pausedAt = engine::time::now();
    // The round stays paused for the arrow's flight and its result, and ends as the shooter stands ready.
    const auto paused = [&] {
        return std::ranges::all_of(held, [](const Thrown& fruit) { return fruit.motion->isKinematic; });
    };
    for (int frame = 0; frame < 900 && paused() && !shooterReady(); ++frame) {
        for (const Thrown& fruit : held)
            ASSERT_LT(glm::distance(fruit.node->position(), fruit.heldAt), heldDrift)
                << "a fruit moves while the round is paused";
        runFrames();
    }
    EXPECT_GT(engine::time::now() - pausedAt, longPause);
    for (int frame = 0; frame < resumeFrames && !shooterReady(); ++frame)
        runFrames();
    EXPECT_TRUE(shooterReady());
    std::vector<std::size_t> inTheAir;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].heldAt.y > restY[i] + airborne)
            inTheAir.push_back(i);
    ASSERT_FALSE(inTheAir.empty()) << "no fruit was in the air when the arrow left";

    // The next round lets them go on from where they hung, not from their start.
    for (std::size_t i : inTheAir)
        EXPECT_LT(glm::distance(held[i].node->position(), held[i].heldAt), 1.f) << "fruit " << i << " jumped";
    runFrames(30);
    picture("thrown_resumed");
    for (std::size_t i : inTheAir)
        EXPECT_GT(glm::distance(held[i].node->position(), held[i].heldAt), heldDrift)
            << "fruit " << i << " stayed";
}

} // namespace
