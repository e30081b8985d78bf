/*
 * Checks how a round's power range becomes a wind and how that wind reaches the particles of a
 * field. CalcWind draws from the generator given to Init, and realWind, getActivatedWind and
 * currentPower then describe the same draw. The tests predict it with a second generator of the
 * same seed. WindManager is a single shared instance, so each test gives it a new sequence before
 * drawing.
 */
#include "gameplay/field/wind_manager.h"

#include "data/messages/table_rows.h"
#include "engine/render/particles/particle_system.h"
#include "framework/util/random_generator.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/field_plugins.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/field/wind_effect.h"
#include "support/stage.h"

namespace {

// The range is half open: round(15, 16) can only give a power of 15.
ProRoundFactorGCfg round(int minPower, int maxPower) {
    ProRoundFactorGCfg row;
    row.MinWindPower = minPower;
    row.MaxWindPower = maxPower;
    return row;
}

/// The match's sequence, and a twin of it that shows what the wind should have drawn.
class WindTest : public support::Stage {
protected:
    // Restarts the manager's generator and the twin from the same seed, so both are at their first
    // value. The returned pointer shares the manager's generator, which lets a test see what was
    // done to it.
    std::shared_ptr<RandomGenerator> sequence(int seed) {
        auto random = std::make_shared<RandomGenerator>(seed);
        random->Init(50);
        twin = std::make_unique<RandomGenerator>(seed);
        twin->Init(50);
        WindManager::Instance().Init(random);
        return random;
    }

    std::unique_ptr<RandomGenerator> twin;
};

TEST_F(WindTest, TheWindBlowsAlongXTiltedByUpTo30DegreesWithOnePointOfPowerForEachDraw) {
    WindManager& wind = WindManager::Instance();
    for (int seed = 1; seed <= 20; ++seed) {
        sequence(seed);
        wind.CalcWind(round(1, 2));
        // The draws come in this order: power, tilt, side.
        EXPECT_EQ(twin->GetRange(1, 2), 1);
        const float tilt = twin->GetRange(-30.0f, 30.0f);
        // The upper bound is excluded for whole numbers, so the draw is 0 or 1, and 1 means
        // towards positive x.
        const bool positive = twin->GetRange(0, 2) == 1;

        const engine::Vec3 force = wind.realWind();
        EXPECT_NEAR(glm::length(force), 0.005f, 1e-6f) << "max itself is never drawn";
        EXPECT_EQ(force.z, 0);
        EXPECT_EQ(force.x > 0, positive) << "seed " << seed;
        const float degrees = glm::degrees(std::atan2(force.y, std::abs(force.x)));
        // The side turns the whole vector round, y as well as x. With a tilt of 20 and the
        // negative side the force points to -x and -y, so measured against the size of x the angle
        // is -20.
        EXPECT_NEAR(degrees, positive ? tilt : -tilt, 1e-3f) << "seed " << seed;
        // The activated wind has a tenth of the power as its length, twenty times that of the real
        // wind above.
        EXPECT_NEAR(glm::length(wind.getActivatedWind()), 0.1f, 1e-6f);
        EXPECT_EQ(wind.currentPower(), WindPower::Weak);
    }
}

TEST_F(WindTest, FifteenPointsOfPowerMakeAStrongWind) {
    WindManager& wind = WindManager::Instance();
    sequence(3);
    wind.CalcWind(round(15, 16));
    EXPECT_NEAR(glm::length(wind.getActivatedWind()), 1.5f, 1e-5f);
    EXPECT_EQ(wind.currentPower(), WindPower::Strong) << "the boundary counts as strong";

    EXPECT_EQ(WindManager::getWindPower({0, 0, 0}), WindPower::None);
    // The limit of 1.5 applies to the length of the vector and not to a component's sign, so the
    // downward wind below is strong too.
    EXPECT_EQ(WindManager::getWindPower({1.49f, 0, 0}), WindPower::Weak);
    EXPECT_EQ(WindManager::getWindPower({0, -1.5f, 0}), WindPower::Strong);
}

TEST_F(WindTest, ACalmRoundDrawsNothingAndClearingCalmsTheWind) {
    WindManager& wind = WindManager::Instance();
    sequence(8);
    wind.CalcWind(round(4, 9));
    // The wind must blow first, or the zero after the calm round would prove nothing.
    ASSERT_NE(wind.realWind(), engine::Vec3(0));

    const std::shared_ptr<RandomGenerator> fresh = sequence(9);
    wind.CalcWind(round(0, 0));
    EXPECT_EQ(wind.realWind(), engine::Vec3(0));
    EXPECT_EQ(wind.currentPower(), WindPower::None);
    // The twin has drawn nothing since the restart. Equal next values therefore mean that the calm
    // round took none from the manager's generator.
    EXPECT_EQ(fresh->GetValue(), twin->GetValue()) << "the sequence is untouched";

    wind.CalcWind(round(4, 9));
    wind.Clear();
    EXPECT_EQ(wind.realWind(), engine::Vec3(0));
    EXPECT_THROW(fresh->GetValue(), std::out_of_range) << "the sequence is emptied too";
}

TEST_F(WindTest, TheWindEffectPushesOneSystemOfParticlesEveryThreeFrames) {
    engine::registerComponents<WindEffect>();
    sequence(5);
    WindManager::Instance().CalcWind(round(10, 11));
    // Power 10 gives an activated wind of length 1. With a tilt of at most 30 degrees its x is
    // 0.87 to 1 in size, so the push is about 1.73 to 2 either way.
    const float push = 2 * WindManager::Instance().getActivatedWind().x;
    ASSERT_NE(push, 0);
    engine::Node& leaves = build(R"({"name": "wind", "components": {"WindEffect": {}}, "children": [
        {"name": "near", "components": {"ParticleSystem": {"looping": true, "prewarm": true, "rateOverTime": 20}}},
        {"name": "far", "components": {"ParticleSystem": {"looping": true, "prewarm": true, "rateOverTime": 20}}}]})");
    const auto pushed = [&](const char* name) {
        const std::span<engine::Particle> particles =
            leaves.find(name)->require<engine::ParticleSystem>().particles();
        // all_of is true for an empty range, so a system without particles has to be ruled out
        // first.
        return !particles.empty() && std::ranges::all_of(particles, [&](const engine::Particle& p) {
            return p.velocity.x == push;
        });
    };
    // The wind reaches the particles that are out when the field starts, and none born later.
    runFrames(1);
    EXPECT_TRUE(pushed("near"));
    EXPECT_FALSE(pushed("far"));
    // One system gets its turn on the first frame and the next one three frames later: after
    // frames two and three "far" is still untouched, and frame four reaches it.
    runFrames(2);
    EXPECT_FALSE(pushed("far"));
    runFrames(1);
    EXPECT_TRUE(pushed("far"));
}

TEST_F(WindTest, TheFieldsParticlesFollowTheWindThatItsMatchDraws) {
    // The field starts in a calm, as it does before its match has drawn a wind, and its particles are out.
    engine::registerComponents<WindEffect, GaragePlugin>();
    sequence(5);
    // A calm wind has no push, so the velocity checked at the end must come from the second draw.
    // The dust's own 0.25 along x cannot be mistaken for it either, as the push is at least 1.73
    // in size.
    WindManager::Instance().CalcWind(round(0, 0));
    engine::Node& field = build(R"({"name": "GoField", "components": {"GaragePlugin": {}}, "children": [
        {"name": "wind", "components": {"WindEffect": {}}, "children": [
            {"name": "dust", "components": {"ParticleSystem": {"looping": true, "prewarm": true, "rateOverTime": 20,
                                                               "velocity": [0.25, 0, 0]}}}]}]})");
    // The FieldManager below is given no node, so it depends on this slot being filled before
    // windTakeEffect is called.
    StaticObjectManager::goField = field;
    runFrames(1);

    WindManager::Instance().CalcWind(round(10, 11));
    const float push = 2 * WindManager::Instance().getActivatedWind().x;
    ASSERT_NE(push, 0);
    FieldManager match;
    // Drawing the wind and passing it to the field are separate steps; the frame after this call
    // lets the effect act on the dust.
    match.windTakeEffect(WindManager::Instance().getActivatedWind());
    runFrames(1);
    const std::span<engine::Particle> particles =
        field.find("wind/dust")->require<engine::ParticleSystem>().particles();
    ASSERT_FALSE(particles.empty());
    EXPECT_TRUE(
        std::ranges::all_of(particles, [&](const engine::Particle& p) { return p.velocity.x == push; }));
}

} // namespace
