/*
 * Creates PlayerInfo objects for a match and checks the values derived from them. CreateSimulate
 * combines the round's parameters, an optional item-effect table and an optional level. Arrows,
 * lives, wind and speeds are then computed on request, partly from the static rewardArrowCnt that
 * all players share. The current shot is set afterwards and stays shared with the caller.
 */
#include "gameplay/match/player_info.h"

#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_parameters.h"
#include "data/tables/proxies.h"
#include "gameplay/shooter/shoot_data.h"
#include "support/stage.h"

namespace {

ProItemEffect effect(std::string_view name, Enum_EffectType type, int value) {
    ProItemEffect row;
    row.ID = name;
    row.EffectType = type;
    row.Value = value;
    return row;
}

ProChallengeData level(Enum_ConstraintType type, int value) {
    ProChallengeData row;
    // The same number as the field chosen in the fixture's parameters.
    row.ID = 7;
    row.ConstraintType = type;
    row.ConstraintValue = value;
    return row;
}

/// The item-effect table as the install leaves it.
class PlayerInfoTest : public support::Stage {
protected:
    // Writes the rows as a serialized config file and lets the proxy read it back, so the tests
    // use the real loading path. It has to run before CreateSimulate is given the table.
    void effects(std::vector<ProItemEffect> rows) {
        ProItemEffFamilly family;
        family.F = std::move(rows);
        dataFolder.write("ReadWritePath/Config/ItemEffect.cfg",
                         QV::Protobuf::KilnProtobuf::serializeProtoObject(family));
        ASSERT_TRUE(table.loadFromConfig());
    }

    // The IDs are all different, so a value copied into the wrong field shows up.
    PlayerParameter param{.arm_id = 1,
                          .bow_id = 2,
                          .crossHair_id = 3,
                          .arrow_id = 4,
                          .choosenFieldID = 7,
                          .hand = Hand::LeftHand,
                          .seed = 99,
                          .mode = GameMode::Play};
    ItemEffectProxy table;
};

TEST_F(PlayerInfoTest, TheMatchTakesTheRoundParametersAndTheLevelsEndRule) {
    effects({});
    // The count is static and CreateSimulate leaves it as it is, so the two arrows set here are
    // part of the first total: 10 + 2 = 12.
    PlayerInfo::rewardArrowCnt = 2;
    const ProChallengeData tenArrows = level(Enum_ConstraintType::Count, 10);
    const auto player = PlayerInfo::CreateSimulate(param, &table, &tenArrows);
    EXPECT_EQ(player->arm_id, 1);
    EXPECT_EQ(player->bow_id, 2);
    EXPECT_EQ(player->crosshair_id, 3);
    EXPECT_EQ(player->arrow_id, 4);
    EXPECT_EQ(player->choosenFieldID, 7);
    EXPECT_EQ(player->curHand, Hand::LeftHand);
    EXPECT_EQ(player->seed, 99);
    EXPECT_EQ(player->ConstraintType, Enum_ConstraintType::Count);
    EXPECT_EQ(player->totalArrowCnt(), 12) << "ten, and two lucky arrows";
    PlayerInfo::rewardArrowCnt += 3;
    EXPECT_EQ(player->totalArrowCnt(), 15) << "a revive counts at once";
    // The level limits arrows, so its own lives are 0 and the total is just the 2 + 3 reward
    // arrows.
    EXPECT_EQ(player->totalLife(), 5) << "reward arrows count as lives too";

    struct Case {
        Enum_ConstraintType type;
        // A pointer to member lets each case name the field that should receive the level's value.
        int PlayerInfo::*field;
    };
    for (const Case c : {Case{Enum_ConstraintType::Time, &PlayerInfo::initedSeconds},
                         Case{Enum_ConstraintType::TimeRound, &PlayerInfo::initedLife},
                         Case{Enum_ConstraintType::Count, &PlayerInfo::initedArrowCnt}}) {
        const ProChallengeData limit = level(c.type, 30);
        const auto limited = PlayerInfo::CreateSimulate(param, &table, &limit);
        EXPECT_EQ((*limited).*c.field, 30);
        // One field holds 30 already, so a sum of 30 means the other two add nothing.
        EXPECT_EQ(limited->initedSeconds + limited->initedLife + limited->initedArrowCnt, 30)
            << "the value goes to one field only";
    }
}

TEST_F(PlayerInfoTest, TheFirstRowOfEachEffectTypeIsAppliedAndShapesTheMatch) {
    // Row order matters: the 20 comes before the 50 of the same type, and the first one wins.
    effects({effect("Steady", Enum_EffectType::ReduceWind, 20),
             effect("Calm", Enum_EffectType::ReduceWind, 50), effect("Strong", Enum_EffectType::Power, 50),
             effect("Quick", Enum_EffectType::AimingSpeed, 125), effect("Glass", Enum_EffectType::Zoom, 3)});
    const auto player = PlayerInfo::CreateSimulate(param, &table, nullptr);
    EXPECT_EQ(player->getItemEffectValue(Enum_EffectType::ReduceWind), 20) << "only the first row of a type";
    EXPECT_EQ(player->getItemEffectValue(Enum_EffectType::Zoom), 3);
    // The effect is a percentage taken off the wind: 1 - 20 / 100 = 0.8. The ignored second row
    // would have given 0.5.
    EXPECT_FLOAT_EQ(player->WindPowerRate(), 0.8f);
    EXPECT_FLOAT_EQ(player->DrawBowSpeed(), 2);
    // The power effect of 50 adds half to the factor: 2 * 1.5 = 3.
    player->arrowSpeedFactor = 2;
    EXPECT_FLOAT_EQ(player->ArrowSpeed(), 3);
}

TEST_F(PlayerInfoTest, AnEffectTypeWithoutARowIsNotInForce) {
    // A row with the value 0 is still in force and reads as 0. A type with no row reads as
    // NoEffect, so callers have to tell the two apart before they calculate.
    effects({effect("Steady", Enum_EffectType::ReduceWind, 0)});
    const auto player = PlayerInfo::CreateSimulate(param, &table, nullptr);
    EXPECT_EQ(player->getItemEffectValue(Enum_EffectType::ReduceWind), 0);
    EXPECT_FLOAT_EQ(player->WindPowerRate(), 1);
    EXPECT_EQ(player->getItemEffectValue(Enum_EffectType::AimingSpeed), PlayerInfo::NoEffect);
    EXPECT_FLOAT_EQ(player->DrawBowSpeed(), 1) << "the bow's own pace, not a bow that never draws";
    player->arrowSpeedFactor = 2;
    // No power row exists here, so the factor of 2 passes through unchanged.
    EXPECT_FLOAT_EQ(player->ArrowSpeed(), 2);

    const auto bare = PlayerInfo::CreateSimulate(param, nullptr, nullptr);
    // Without any table the rate is 0, unlike the rate of 1 that a row of value 0 gives above.
    EXPECT_FLOAT_EQ(bare->WindPowerRate(), 0);
}

TEST_F(PlayerInfoTest, TheFinalHitIsTheCurrentShotsLast) {
    const auto player = PlayerInfo::CreateSimulate(param, nullptr, nullptr);
    EXPECT_EQ(player->getFinalShoot(), nullptr) << "before the first shot";
    // The two getters differ before the first shot: getFinalShoot answers with null, curShoot
    // throws.
    EXPECT_THROW(player->curShoot(), std::out_of_range);

    auto shot = std::make_shared<ShootData>();
    player->setCurShoot(shot);
    EXPECT_EQ(player->getFinalShoot(), nullptr) << "a miss";
    // The hits are added after setCurShoot, and the player sees them because it shares the shot
    // instead of holding a copy.
    shot->listResults.resize(2);
    // Only the last hit gets an id, so reading 5 below shows that the final hit comes from the end
    // of the list.
    shot->listResults.back().id = 5;
    ASSERT_NE(player->getFinalShoot(), nullptr);
    EXPECT_EQ(player->getFinalShoot()->id, 5);
    EXPECT_EQ(&player->curShoot(), shot.get());
}

} // namespace
