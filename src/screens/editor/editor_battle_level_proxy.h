#pragma once

#include "data/messages/table_rows.h"
#include "engine/scene/component.h"

namespace QV::Editor {

/// Names the level, the round group and the scenery that the level editor is working on. A designer's
/// scene sets them; the edit adapter starts the named level once the tables are read.
class EditorBattleLevelProxy final : public engine::Component {
public:
    /// The parts of a level's row that a designer's scene gives.
    struct ChallengeFields : QV::Protobuf::ProChallengeData {
        void describe(engine::Fields& fields);
    };
    /// The parts of a field's row that a designer's scene gives.
    struct FieldFields : QV::Protobuf::ProFieldDataCfg {
        void describe(engine::Fields& fields);
    };

    void describe(engine::Fields& fields) override;

    int targetChallengeId = 0;
    int targetRoundFactorGroupId = 0;
    int targetFieldShapeId = 0;
    ChallengeFields challengeCfg;
    FieldFields fieldCfg;
};

} // namespace QV::Editor
