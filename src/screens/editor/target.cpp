/*
 * Exposes a target's row and noted values as named fields, and takes over a configuration row only
 * when it is a target row.
 */
#include "screens/editor/target.h"

#include "engine/animation/animation_clip.h"
#include "engine/assets/fields.h"

namespace QV::Editor {

void Target::describe(engine::Fields& fields) {
    ArcheryScene::describe(fields);
    fields("类型", 类型)("生命", 生命)("延时", 延时)("速度", 速度);
    fields("动画", 动画)("击中", 击中)("死亡", 死亡);
}

void Target::setProCfg(const QV::Protobuf::ProConfig& cfg) {
    // A row of another type leaves the present one unchanged.
    if (const auto* row = dynamic_cast<const QV::Protobuf::ProTargetDataCfg*>(&cfg))
        TargetConfgure = *row;
}

} // namespace QV::Editor
