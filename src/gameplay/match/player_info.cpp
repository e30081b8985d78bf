/*
 * Builds the state of one match and turns the configured item effects into the factors that
 * shooting uses. Creation copies the round parameters, loads the effect rows and then lets the
 * level's row set one limit. The getters for speed and wind share one lookup, and each replaces
 * its `NoEffect` result with a default of its own before calculating.
 */
#include "gameplay/match/player_info.h"

#include "data/data_core.h"
#include "gameplay/shooter/shoot_data.h"

#include <algorithm>
#include <numeric>

namespace {

/// The draw's pace for each point of AimingSpeed.
constexpr float drawSpeedPerPoint = 0.016f;
constexpr float percent = 100;

} // namespace

std::shared_ptr<PlayerInfo> PlayerInfo::CreateSimulate() {
    const PlayerProxy* profile = RuntimeProxy<PlayerProxy>();
    const ChallengeProxy* levels = Proxy<ChallengeProxy>();
    const PlayerParameter param = profile ? profile->param() : PlayerParameter{};
    return CreateSimulate(param, Proxy<ItemEffectProxy>(),
                          levels ? levels->get(param.choosenFieldID) : nullptr);
}

std::shared_ptr<PlayerInfo> PlayerInfo::CreateSimulate(const PlayerParameter& param,
                                                       const QV::Data::ItemEffectProxy* effects,
                                                       const ProChallengeData* challenge) {
    auto player = std::make_shared<PlayerInfo>();
    player->curHand = param.hand;
    player->mode = param.mode;
    player->choosenFieldID = param.choosenFieldID;
    player->seed = param.seed;
    player->arm_id = param.arm_id;
    player->bow_id = param.bow_id;
    player->crosshair_id = param.crossHair_id;
    player->arrow_id = param.arrow_id;
    player->simulateEquip(effects);
    if (challenge)
        player->takeConstraint(*challenge);
    return player;
}

void PlayerInfo::simulateEquip(const QV::Data::ItemEffectProxy* effects) {
    if (!effects)
        return;
    // Both ends of the range are included, and `first` is asked once for each type, so a type
    // gains at most one row here.
    for (int type = static_cast<int>(Enum_EffectType::none); type <= static_cast<int>(Enum_EffectType::Max);
         ++type)
        if (const ProItemEffect* row = effects->first(static_cast<Enum_EffectType>(type)))
            applied[row->EffectType].push_back(*row);
}

// Writes only the limit that belongs to the constraint. A Count level with the value 10 gives 10
// arrows and leaves the seconds and lives as they were.
void PlayerInfo::takeConstraint(const ProChallengeData& challenge) {
    ConstraintType = challenge.ConstraintType;
    switch (challenge.ConstraintType) {
    case Enum_ConstraintType::Time: initedSeconds = challenge.ConstraintValue; break;
    case Enum_ConstraintType::TimeRound: initedLife = challenge.ConstraintValue; break;
    case Enum_ConstraintType::Count: initedArrowCnt = challenge.ConstraintValue; break;
    }
}

const ShootResult* PlayerInfo::getFinalShoot() const {
    // `curShoot` throws before the first shot, so the record is tested first.
    if (roundRecorder.shots().empty())
        return nullptr;
    const ShootData& shot = curShoot();
    return shot.listResults.empty() ? nullptr : &shot.listResults.back();
}

int PlayerInfo::getItemEffectValue(Enum_EffectType type) const {
    const auto found = applied.find(type);
    if (found == applied.end())
        return NoEffect;
    const std::vector<ProItemEffect>& rows = found->second;
    // Zoom rows do not add up: 2 and 4 give 4, where another type would give 6.
    if (type == Enum_EffectType::Zoom) {
        int largest = 0;
        for (const ProItemEffect& row : rows)
            largest = std::max(largest, row.Value);
        return rows.empty() ? 0 : largest;
    }
    return std::accumulate(rows.begin(), rows.end(), 0,
                           [](int sum, const ProItemEffect& row) { return sum + row.Value; });
}

float PlayerInfo::DrawBowSpeed() const {
    const int value = getItemEffectValue(Enum_EffectType::AimingSpeed);
    // 50 points give 50 * 0.016 = 0.8 of the clip's pace.
    return value == NoEffect ? 1.0f : static_cast<float>(value) * drawSpeedPerPoint;
}

float PlayerInfo::ArrowSpeed() const {
    const int power = getItemEffectValue(Enum_EffectType::Power);
    // Power is a percentage on top, so 20 gives 1.2 times the factor. `NoEffect` has to become 0
    // first, or its -1 would take one percent off.
    return arrowSpeedFactor * (1 + static_cast<float>(power == NoEffect ? 0 : power) / percent);
}

float PlayerInfo::WindPowerRate() const {
    const int value = getItemEffectValue(Enum_EffectType::ReduceWind);
    // A value of 30 leaves 0.7 of the wind.
    return value == NoEffect ? 0.0f : 1 - static_cast<float>(value) / percent;
}
