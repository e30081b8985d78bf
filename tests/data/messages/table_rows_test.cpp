/*
 * Checks the table types in memory, without any bytes: the kind a row carries, the type that
 * ProConfig::Table() finds for it, the key it gives, and how a family lists its rows. The arms are
 * tested apart, because their container is filled element by element.
 */
#include "data/messages/table_rows.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

template <class Row>
void expectKind(OP kind) {
    // The row is only default-constructed, so its kind must come from the constructor. The ASSERT
    // leaves this helper before at() could throw.
    const Row row;
    EXPECT_EQ(row.op, kind) << typeid(Row).name();
    ASSERT_TRUE(ProConfig::Table().contains(kind));
    EXPECT_EQ(ProConfig::Table().at(kind), typeid(Row));
}

TEST(TableRowsTest, EachRowKnowsItsKindAndTheTableFindsItsType) {
    expectKind<ProFieldDataCfg>(OP::FieldData);
    expectKind<ProRoundFactorGCfg>(OP::RoundFactorG);
    expectKind<ProFieldShapeDataCfg>(OP::FieldShapeData);
    expectKind<ProTargetDataCfg>(OP::TargetData);
    expectKind<ProTargetShapeCfg>(OP::TargetShape);
    expectKind<ProTargetEffectCfg>(OP::TargetEffect);
    expectKind<ProSoundCfg>(OP::SoundData);
    expectKind<ProTargetGroupCfg>(OP::TargetGroup);
    expectKind<ProTargetScore>(OP::TargetScore);
    expectKind<ProChallengeData>(OP::ChallengeData);
    expectKind<ProBowCfg>(OP::BowCfg);
    expectKind<ProCrosshairCfg>(OP::CrossFireCfg);
    expectKind<ProArrowCfg>(OP::ArrowCfg);
    expectKind<ProItemEffect>(OP::ItemEffect);
    EXPECT_EQ(ProConfig::Table().size(), 14u);
    // An arm carries a kind of its own, yet the table does not list it.
    EXPECT_FALSE(ProConfig::Table().contains(OP::ArmCfg));
    EXPECT_EQ(ProArmCfg().op, OP::ArmCfg);
}

TEST(TableRowsTest, ARowIsKeyedByItsNumberAndAnEffectByNothing) {
    ProTargetScore score;
    score.ID = 42;
    ProArmCfg arm;
    arm.ID = 2;
    ProItemEffect effect;
    effect.ID = "Zoom";
    ProSoundFamily family;
    family.F.resize(1);
    family.F[0].ID = 5;

    // Called through base pointers. The effect's ID is text and a family has no number, so both
    // give 0, even with a row 5 inside.
    const ProConfig* const rows[] = {&score, &arm, &effect, &family};
    std::vector<int> keys;
    for (const ProConfig* row : rows)
        keys.push_back(row->Key());
    EXPECT_THAT(keys, ElementsAre(42, 2, 0, 0));
}

TEST(TableRowsTest, AFamilyListsItsRowsInOrder) {
    ProBowFamilly bows;
    bows.F.resize(3);
    // The numbers run downwards, so a listing sorted by key would fail.
    for (int index = 0; index < 3; ++index)
        bows.F[index].ID = 10 - index;
    std::vector<int> keys;
    for (const ProConfig* row : bows.getElement())
        keys.push_back(row->Key());
    EXPECT_THAT(keys, ElementsAre(10, 9, 8));
}

TEST(TableRowsTest, TheArmsAreFilledByHandUpToTheirCapacity) {
    ProArmCfgFamilly arms;
    arms.newContainer(2);
    ProArmCfg left;
    left.ID = 1;
    ProArmCfg right;
    right.ID = 2;
    const ProBowCfg bow;

    // Null and a row of another type are passed over without using up a slot: four calls leave idx
    // at 2.
    arms.addElement(nullptr);
    arms.addElement(&bow);
    arms.addElement(&left);
    arms.addElement(&right);
    EXPECT_EQ(arms.idx, 2);
    EXPECT_EQ(arms.F.at(0).ID, 1);
    EXPECT_EQ(arms.F.at(1).ID, 2);
    EXPECT_THROW(arms.addElement(&left), std::out_of_range);

    // A new container drops the old rows and starts filling from 0 again.
    arms.newContainer(1);
    EXPECT_EQ(arms.idx, 0);
    EXPECT_EQ(arms.F.size(), 1u);
}

} // namespace
