#pragma once

#include "data/messages/table_rows.h"
#include "data/tables/table_readers.h"

/// One class for each table. Reach them with `Proxy<T>()` from "data/data_core.h".
namespace QV::Data {

class AimParamProxy final : public KVConfigBase<int, AimConfigData> {
public:
    std::string configFileName() const override { return "AimParam.cfg"; }

    /// The one row that the game plays by, or null.
    const AimConfigData* defaultParam() const { return get(1); }
};

class ChallengeProxy final : public KVProtoBase<ProChallengeData, ProChallengeDataFamilly> {
public:
    std::string configFileName() const override { return "ChallengeData.cfg"; }

    /// Every level, as pairs of id and row.
    const RowMap<int, ProChallengeData>& getChallenge() const { return instance; }
    int totalChallengeCount() const { return static_cast<int>(instance.size()); }
    /// Adds a level under its `ID`, unless that id is taken: a level already there stays as it is.
    void addChallenge(const ProChallengeData& row) {
        if (!instance.find(row.ID))
            instance.store(row.ID, row);
    }
};

class BowCfgProxy final : public KVProtoBase<ProBowCfg, ProBowFamilly> {
public:
    std::string configFileName() const override { return "Bow.cfg"; }
};

class CrosshairCfgProxy final : public KVProtoBase<ProCrosshairCfg, ProCrossFireFamilly> {
public:
    std::string configFileName() const override { return "Crosshair.cfg"; }
};

/// The two arms. They are built in, so the file is never read.
class ArmCfgProxy final : public KVProtoBase<ProArmCfg, ProArmCfgFamilly> {
public:
    std::string configFileName() const override { return "Dont.cfg"; }
    bool loadFromConfig() override;
};

class ArrowCfgProxy final : public KVProtoBase<ProArrowCfg, ProArrowCfgFamilly> {
public:
    std::string configFileName() const override { return "Arrow.cfg"; }
};

class FieldDataProxy final : public KVProtoBase<ProFieldDataCfg, ProFieldDataFamliy> {
public:
    std::string configFileName() const override { return "FieldData.cfg"; }
};

class FieldShapeProxy final : public KVProtoBase<ProFieldShapeDataCfg, ProFieldShapeFamliy> {
public:
    std::string configFileName() const override { return "FieldShapeData.cfg"; }
};

class ItemEffectProxy final : public ArrayProtoBase<ProItemEffect, ProItemEffFamilly> {
public:
    std::string configFileName() const override { return "ItemEffect.cfg"; }
    bool loadFromConfig() override;

    /// The file's first row of that type, or null.
    const ProItemEffect* first(Enum_EffectType type) const;

private:
    std::map<Enum_EffectType, std::vector<ProItemEffect>> group;
};

class RoundFactorProxy final : public KVProtoBase<ProRoundFactorGCfg, ProRoundFactorGFamliy> {
public:
    std::string configFileName() const override { return "RoundFactorGroup.cfg"; }
    bool loadFromConfig() override;

    /// The group's rounds in the file's order, or null.
    const std::vector<ProRoundFactorGCfg>* getGroup(int groupId) const;

private:
    std::map<int, std::vector<ProRoundFactorGCfg>> group;
};

class SoundProxy final : public KVProtoBase<ProSoundCfg, ProSoundFamily> {
public:
    std::string configFileName() const override { return "Sound.cfg"; }
};

/// The texts that the code names; screens give the others by number.
enum class StringEnum { Login = 1 };

/// The game's texts in the player's language, or in English when there are none in it.
class StringProxy final : public KVConfigBase<int, StringConfigData> {
public:
    /// Chosen on first use and kept.
    std::string configFileName() const override;

    /// Empty when there is no such text.
    std::string Text(int id) const;
    std::string Text(StringEnum id) const { return Text(static_cast<int>(id)); }

    /// The language's English name. Both ways of writing Chinese count as "Chinese".
    static const std::string& systemLanguage() { return language; }
    static void setSystemLanguage(std::string_view name);

private:
    static inline std::string language = "English";
    mutable std::string fileName;
};

class TargetAnimMissingProxy final : public KVConfigBase<std::string, Missing_Anim_Config> {
public:
    std::string configFileName() const override { return "TargetAnimMissing.cfg"; }
};

class TargetGroupProxy final : public KVProtoBase<ProTargetGroupCfg, ProTarGroupFamily> {
public:
    std::string configFileName() const override { return "TargetGroup.cfg"; }
    bool loadFromConfig() override;

    /// The group's rows in the file's order, or null.
    const std::vector<ProTargetGroupCfg>* getByGroup(int groupId) const;

private:
    std::map<int, std::vector<ProTargetGroupCfg>> group;
};

class TargetMissingProxy final : public KVConfigBase<std::string, Target_Missing_Config> {
public:
    std::string configFileName() const override { return "TargetMissing.cfg"; }
};

class TargetDataProxy final : public KVProtoBase<ProTargetDataCfg, ProTargetDataFamily> {
public:
    std::string configFileName() const override { return "TargetData.cfg"; }
};

class TargetEffectProxy final : public KVProtoBase<ProTargetEffectCfg, ProTargetEffectFamily> {
public:
    std::string configFileName() const override { return "TargetEffectData.cfg"; }
};

class TargetShapeProxy final : public KVProtoBase<ProTargetShapeCfg, ProTargetShapeFamily> {
public:
    std::string configFileName() const override { return "TargetShapeData.cfg"; }
};

class TargetScoreProxy final : public KVProtoBase<ProTargetScore, ProTargetScoreFamily> {
public:
    std::string configFileName() const override { return "TargetScore.cfg"; }
    bool loadFromConfig() override;

    /// The group's scores in the file's order, or null.
    const std::vector<int>* getByGroup(int groupId) const;
    int getByGroupCnt(int groupId) const;

private:
    std::map<int, std::vector<int>> group;
};

class TerroristProxy final : public KVConfigBase<int, TerroristConfig> {
public:
    std::string configFileName() const override { return "Terrorist.cfg"; }

    const RowMap<int, TerroristConfig>& container() const { return instance; }
};

} // namespace QV::Data

using QV::Data::AimParamProxy, QV::Data::ChallengeProxy, QV::Data::BowCfgProxy, QV::Data::CrosshairCfgProxy,
    QV::Data::ArmCfgProxy, QV::Data::ArrowCfgProxy, QV::Data::FieldDataProxy, QV::Data::FieldShapeProxy,
    QV::Data::ItemEffectProxy, QV::Data::RoundFactorProxy, QV::Data::SoundProxy, QV::Data::StringEnum,
    QV::Data::StringProxy, QV::Data::TargetAnimMissingProxy, QV::Data::TargetGroupProxy,
    QV::Data::TargetMissingProxy, QV::Data::TargetDataProxy, QV::Data::TargetEffectProxy,
    QV::Data::TargetShapeProxy, QV::Data::TargetScoreProxy, QV::Data::TerroristProxy;
