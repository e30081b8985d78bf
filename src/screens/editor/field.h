#pragma once

#include "data/messages/table_rows.h"
#include "screens/editor/archery_scene.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace QV::Editor {

/// The level editor's inspector of a field: the field's row, from which the designer loads the field's
/// scenery and lays out its rounds.
class Field final : public ArcheryScene {
public:
    void describe(engine::Fields& fields) override;

    int getID() const override { return FieldConfigure.ID; }
    void setID(int id) override { FieldConfigure.ID = id; }
    const QV::Protobuf::ProConfig* getProCfg() const override { return &FieldConfigure; }
    /// Takes a field row, and hands it to `UpdateValue` when that is set.
    void setProCfg(const QV::Protobuf::ProConfig& cfg) override;

    /// The scenery row of that id from the tables. A negative id is logged as an error and gives none.
    std::optional<QV::Protobuf::ProFieldShapeDataCfg> loadFieldShape(int fieldShapeID) const;
    /// Hands the scenery row of that id to the `FieldShape` on this node, when there are both.
    void LoadFieldShape(int fieldShapeID);
    /// One empty child, "Round-" and the round's number, for each round of the round-factor group `round`.
    void LoadRound(int round);

    QV::Protobuf::ProFieldDataCfg FieldConfigure;
    glm::vec3 ShooterPos{0, 0, 0}; ///< shown only
    std::function<void(const QV::Protobuf::ProFieldDataCfg&)> UpdateValue;
};

/// The level editor's inspector of a field's scenery.
class FieldShape final : public ArcheryScene {
public:
    int getID() const override { return FieldShapeConfigure.ID; }
    void setID(int id) override { FieldShapeConfigure.ID = id; }
    const QV::Protobuf::ProConfig* getProCfg() const override { return &FieldShapeConfigure; }
    void setProCfg(const QV::Protobuf::ProConfig& cfg) override;

    QV::Protobuf::ProFieldShapeDataCfg FieldShapeConfigure;
};

} // namespace QV::Editor
