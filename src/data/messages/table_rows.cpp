/*
 * Maps row kinds to their C++ types and fills the list of arms, where `newContainer` has to set
 * the size before `addElement` can store an arm.
 */
#include "data/messages/table_rows.h"

namespace QV::Protobuf {
namespace {

template <class... Rows>
std::map<OP, std::type_index> byKind() {
    // A default-constructed row already carries its kind, so the pairs need no second list.
    return {{Rows().op, typeid(Rows)}...};
}

} // namespace

const std::map<OP, std::type_index>& ProConfig::Table() {
    static const auto table =
        byKind<ProFieldDataCfg, ProRoundFactorGCfg, ProFieldShapeDataCfg, ProTargetDataCfg, ProTargetShapeCfg,
               ProTargetEffectCfg, ProSoundCfg, ProTargetGroupCfg, ProTargetScore, ProChallengeData,
               ProBowCfg, ProCrosshairCfg, ProArrowCfg, ProItemEffect>();
    return table;
}

void ProArmCfgFamilly::newContainer(int capacity) {
    F.assign(capacity, {});
    idx = 0;
}

void ProArmCfgFamilly::addElement(const ProConfig* row) {
    if (const auto* arm = dynamic_cast<const ProArmCfg*>(row)) {
        // `at` throws before `idx` moves: with a capacity of 2, a third arm leaves it at 2.
        F.at(idx) = *arm;
        ++idx;
    }
}

} // namespace QV::Protobuf
