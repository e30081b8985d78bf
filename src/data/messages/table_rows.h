#pragma once

#include "data/messages/pro_text.h"

#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

/// The rows of the protocol-buffer tables. content/tables/tables.proto is the same schema for `protoc`.
namespace QV::Protobuf {

/// Which table a row belongs to.
enum class OP : std::uint8_t {
    FieldData,
    RoundFactorG,
    FieldShapeData,
    TargetData,
    TargetShape,
    TargetEffect,
    TargetGroup,
    TargetScore,
    ChallengeData,
    BowCfg,
    CrossFireCfg,
    ArrowCfg,
    ArmCfg,
    ItemEffect,
    SoundData
};

/// What limits a match. 0 means that the row does not say.
enum class Enum_ConstraintType { Time = 1, Count, TimeRound };

enum class Enum_RewardType { None, GiftBox, Code };

enum class Enum_EffectType {
    none,
    ReduceWind,
    Zoom,
    WinnerBonus,
    CheerUpBonus,
    WindBreak,
    BringTargetClose,
    Power,
    AimingSpeed,
    Max
};

/// 0 means that the row does not say.
enum class Enum_EffectDuration { Play = 1, Turn, Result, Max };

/// The base of every row and of every list of rows.
struct ProConfig {
    ProConfig() = default;
    explicit ProConfig(OP kind) : op(kind) {}
    virtual ~ProConfig() = default;

    /// What a table looks the row up by.
    virtual int Key() const { return 0; }

    /// The row type of each kind that has a file.
    static const std::map<OP, std::type_index>& Table();

    OP op = OP::FieldData;
};

/// A row that is looked up by its number.
template <OP kind>
struct ProKeyedRow : ProConfig {
    ProKeyedRow() : ProConfig(kind) {}
    int Key() const override { return ID; }

    int ID = 0;
};

/// A level.
struct ProChallengeData : ProKeyedRow<OP::ChallengeData> {
    int FieldID = 0;
    Enum_ConstraintType ConstraintType{};
    int ConstraintValue = 0;
    ProText Condition;                    ///< the scores for the medals: "copper#silver#gold"
    int Gold = 0, Silver = 0, Copper = 0; ///< the coins that each medal pays
    Enum_RewardType RewardType{};
    int RewardBow = 0;
};

/// The stage of a level: its scenery, its rounds and where the shooter stands.
struct ProFieldDataCfg : ProKeyedRow<OP::FieldData> {
    int RoundFactorGroupID = 0;
    int FieldShapeID = 0;
    float PosX = 0, PosY = 0, PosZ = 0;
    float RX = 0, RY = 0, RZ = 0;
    ProText Mark; ///< the distance signs
};

/// A field's scenery.
struct ProFieldShapeDataCfg : ProKeyedRow<OP::FieldShapeData> {
    ProText ResourceName;
    ProText EnvSoundName;
    ProText EnvParticleName;
    ProText AttendAnim; ///< the camera's introduction
    int LoadMethod = 0; ///< `ResourceName` is 0: a template in "UnPack/"; 2: a bundle in "BG/"; else a scene
};

/// One round of a group of rounds.
struct ProRoundFactorGCfg : ProKeyedRow<OP::RoundFactorG> {
    int GroupID = 0;
    int Round = 0;
    int WindRate = 0;
    int MinWindPower = 0;
    int MaxWindPower = 0;  ///< 0 or less means no wind
    ProText TargetGroupID; ///< the target groups that the round chooses from
};

/// One target of a group of targets.
struct ProTargetGroupCfg : ProKeyedRow<OP::TargetGroup> {
    int GroupID = 0;
    int TargetID = 0;
};

/// A target: its template, place, motion and what follows its death.
struct ProTargetDataCfg : ProKeyedRow<OP::TargetData> {
    ProText ResourceName;
    int Life = 0;
    float PosX = 0, PosY = 0, PosZ = 0;
    float RX = 0, RY = 0, RZ = 0;
    ProText CtrlAniFileName;
    int Attrib = 0;
    float CtrlAniStartDelay = 0;
    ProText Child;
    ProText cNode;
    int Material = 0;
    ProText Hit;
    ProText Death;
    float CtrlAniSpeed = 0;
    float Scale = 0;
    int DieRule = 0;
    int ReID = 0;
};

struct ProTargetShapeCfg : ProKeyedRow<OP::TargetShape> {
    ProText ResourceName;
    ProText ScoreCenterNodeName;
    ProText EventNodeName;
    ProText ArrowRootNodeName;
    float Width = 0, Height = 0;
    ProText AssetName;
    ProText HitDeathNode;
    int LoadMethod = 0;
};

/// The effects and sounds of a target's reactions.
struct ProTargetEffectCfg : ProKeyedRow<OP::TargetEffect> {
    ProText ActivateEffName, ActivateSoundName;
    ProText DeathEffName, DeathSoundName;
    ProText HitEffRing, HitEffName;
    ProText HitBaseSoundName, HitSoundName;
};

/// One score of a group of scores.
struct ProTargetScore : ProKeyedRow<OP::TargetScore> {
    int GroupID = 0;
    int Score = 0;
};

/// The clip and volume of a `SoundEnum` member.
struct ProSoundCfg : ProKeyedRow<OP::SoundData> {
    ProText name;
    float vol = 0;
};

struct ProBowCfg : ProKeyedRow<OP::BowCfg> {
    ProText ResourceName;
    ProText SkinName;
    ProText CrosshairDummyName;
    ProText ArrowNodeName;                                        ///< holds the nocked arrow
    float MoveMinX = 0, MoveMaxX = 0, MoveMinY = 0, MoveMaxY = 0; ///< how far the aim turns without the body
    int Buy = 0;                                                  ///< the price in coins
};

struct ProCrosshairCfg : ProKeyedRow<OP::CrossFireCfg> {
    ProText ResourceName;
    ProText SkinName;
    ProText AimNodeName;
    int Buy = 0;
};

struct ProArrowCfg : ProKeyedRow<OP::ArrowCfg> {
    ProText ResourceName;
    ProText SkinName;
    ProText HeadNodeName, HeadTailName, CenterNodeName;
    int Buy = 0;
};

/// The arm that holds the bow. Its rows are built in code and have no wire form.
struct ProArmCfg : ProKeyedRow<OP::ArmCfg> {
    ProText ResourceName;
    ProText SkinName;
    ProText BowNodeName;
    int Buy = 0;
};

/// A bonus that equipment gives. These rows have names, not numbers, so they all have the key 0.
struct ProItemEffect : ProConfig {
    ProItemEffect() : ProConfig(OP::ItemEffect) {}

    ProText ID;
    Enum_EffectType EffectType{};
    ProText EffectDisplayDesc;
    int Value = 0;
    int Gauge = 0;
    Enum_EffectDuration EffectDuration{};
};

/// A list of rows, whatever their type.
struct IElement {
    virtual ~IElement() = default;
    virtual std::vector<const ProConfig*> getElement() const = 0;
};

/// The root message of a table's file: its rows, in order.
template <class Row>
struct ProFamily : ProConfig, IElement {
    std::vector<const ProConfig*> getElement() const override {
        std::vector<const ProConfig*> rows;
        rows.reserve(F.size());
        for (const Row& row : F)
            rows.push_back(&row);
        return rows;
    }

    std::vector<Row> F;
};

using ProChallengeDataFamilly = ProFamily<ProChallengeData>;
using ProFieldDataFamliy = ProFamily<ProFieldDataCfg>;
using ProFieldShapeFamliy = ProFamily<ProFieldShapeDataCfg>;
using ProRoundFactorGFamliy = ProFamily<ProRoundFactorGCfg>;
using ProTarGroupFamily = ProFamily<ProTargetGroupCfg>;
using ProTargetDataFamily = ProFamily<ProTargetDataCfg>;
using ProTargetShapeFamily = ProFamily<ProTargetShapeCfg>;
using ProTargetEffectFamily = ProFamily<ProTargetEffectCfg>;
using ProTargetScoreFamily = ProFamily<ProTargetScore>;
using ProSoundFamily = ProFamily<ProSoundCfg>;
using ProBowFamilly = ProFamily<ProBowCfg>;
using ProCrossFireFamilly = ProFamily<ProCrosshairCfg>;
using ProArrowCfgFamilly = ProFamily<ProArrowCfg>;
using ProItemEffFamilly = ProFamily<ProItemEffect>;

/// The list of arms, which is filled by hand.
struct ProArmCfgFamilly : ProFamily<ProArmCfg> {
    void newContainer(int capacity);
    /// Ignores anything but an arm. Throws `std::out_of_range` when the container is full.
    void addElement(const ProConfig* row);

    int idx = 0;
};

} // namespace QV::Protobuf

// The whole game handles these rows, and their prefix already sets them apart.
using namespace QV::Protobuf;
