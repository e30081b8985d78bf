#pragma once

#include "engine/scene/component.h"
#include "framework/quality/equip_type.h"

/// How the item that the shop shows stands with the player.
enum class VisionState { Default = 0, Equipping = 1, Own = 2, NotOwned = 3 };

/// What the shop's decision button would act on: the item shown and how it stands with the player.
class ParamPlugin final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    VisionState visionState = VisionState::Default;
    int equipId = 0;
    EquipType equipType = EquipType::Arm;
};
