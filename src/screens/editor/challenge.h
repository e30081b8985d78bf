#pragma once

#include "data/messages/table_rows.h"
#include "screens/editor/archery_scene.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace QV::Editor {

/// The level editor's inspector of a level: the level's row and its field's, shown as the few values that a
/// designer tunes, and written back into the rows on request.
class Challenge final : public ArcheryScene {
public:
    void describe(engine::Fields& fields) override;

    const QV::Protobuf::ProChallengeData& getChallenge() const { return challenge; }
    /// Keeps the row and shows its id, its arrow count and its three medal scores.
    void setChallenge(const QV::Protobuf::ProChallengeData& row);
    const QV::Protobuf::ProFieldDataCfg& getField() const { return field; }
    /// Keeps the row and shows the shooter's place and the distance mark.
    void setField(const QV::Protobuf::ProFieldDataCfg& row);
    const QV::Protobuf::ProFieldShapeDataCfg& getFieldShape() const { return fieldShape; }
    void setFieldShape(const QV::Protobuf::ProFieldShapeDataCfg& row) { fieldShape = row; }
    const QV::Protobuf::ProRoundFactorGCfg& getRoundFactorG() const { return roundFactorG; }
    void setRoundFactorG(const QV::Protobuf::ProRoundFactorGCfg& row) { roundFactorG = row; }

    /// Writes the edited values back into the level's and the field's rows.
    void generatePropertyCfg();
    /// A row is held and its id is the one shown.
    bool canSave() const;

    int getID() const override { return 关卡ID; }
    void setID(int id) override;
    const QV::Protobuf::ProConfig* getProCfg() const override;
    void setProCfg(const QV::Protobuf::ProConfig& cfg) override;

    // The values shown for editing.
    int 关卡ID = 0;            ///< the level's id
    int 箭数 = 0;              ///< the level's constraint value: its arrow count
    std::array<int, 3> 分数{}; ///< the copper, silver and gold scores
    glm::vec3 人位置{0, 0, 0}; ///< the shooter's place on the field
    std::string 距离标;        ///< the distance mark

private:
    QV::Protobuf::ProChallengeData challenge;
    QV::Protobuf::ProFieldDataCfg field;
    QV::Protobuf::ProFieldShapeDataCfg fieldShape;
    QV::Protobuf::ProRoundFactorGCfg roundFactorG;
    bool holdsChallenge = false;
};

} // namespace QV::Editor
