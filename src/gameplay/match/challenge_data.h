#pragma once

#include "data/messages/table_rows.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// A level's values, kept in its scene for whoever edits it. The game plays by the level table instead.
class ChallengeData final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    Enum_ConstraintType constraintType = Enum_ConstraintType::Count;
    int ConstraintValue = 0;
    int CopperScore = 0;
    int SilverScore = 0;
    int GoldScore = 0;
    engine::Vec3 DefaultPlayerPos;
};

/// What the shooting scene loads beyond its own content: nothing.
struct ShootSenceLoader {
    static void LoadShootSence() {}
};
