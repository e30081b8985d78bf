#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// The shop's model stage: the node in front of the stage's camera under which the item is shown.
class ModelViewParam final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Places for a row of bows that the stage does not use.
    engine::Vec3 Bow_1_Pos{}, Bow_2_Pos{}, Bow_3_Pos{}, Bow_4_Pos{}, Bow_5_Pos{};
    engine::Ref<engine::Node> transCamera;
};
