#pragma once

#include "data/messages/table_rows.h"
#include "screens/editor/archery_scene.h"

#include <memory>

namespace engine {
class AnimationClip;
}

namespace QV::Editor {

/// The level editor's inspector of a target: the target's row, and the values a designer notes beside it.
class Target final : public ArcheryScene {
public:
    /// Where a target's template and its clips lie among the designers' assets. Nothing in the game reads
    /// them.
    static constexpr const char* TargetPathFormat = "Assets/Resources/Prefabs/Targets/{0}.prefab";
    static constexpr const char* AniPathFormat = "Assets/Resources/Prefabs/AnimationClips/{0}.anim";

    void describe(engine::Fields& fields) override;

    int getID() const override { return TargetConfgure.ID; }
    void setID(int id) override { TargetConfgure.ID = id; }
    const QV::Protobuf::ProConfig* getProCfg() const override { return &TargetConfgure; }
    void setProCfg(const QV::Protobuf::ProConfig& cfg) override;

    QV::Protobuf::ProTargetDataCfg TargetConfgure;

    // For the designer's notes only: nothing reads them.
    int 类型 = 0;                                ///< the kind, as `TargetAttribs` flags
    int 生命 = 0;                                ///< life
    float 延时 = 0;                              ///< delay, seconds
    float 速度 = 0;                              ///< speed
    std::shared_ptr<engine::AnimationClip> 动画; ///< idle
    std::shared_ptr<engine::AnimationClip> 击中; ///< hit
    std::shared_ptr<engine::AnimationClip> 死亡; ///< death
};

} // namespace QV::Editor
