/*
 * Takes field and scenery rows into their inspectors and turns ids into content. LoadFieldShape
 * fetches a scenery row from the tables and passes it to the FieldShape on the same node, while
 * LoadRound adds child nodes from a round group. A row of another type is ignored.
 */
#include "screens/editor/field.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "screens/editor/read_json_config.h"

#include <fmt/core.h>

namespace QV::Editor {

using QV::Protobuf::ProFieldDataCfg;
using QV::Protobuf::ProFieldShapeDataCfg;

void Field::describe(engine::Fields& fields) {
    ArcheryScene::describe(fields);
    fields("ShooterPos", ShooterPos);
}

void Field::setProCfg(const QV::Protobuf::ProConfig& cfg) {
    const auto* row = dynamic_cast<const ProFieldDataCfg*>(&cfg);
    if (!row)
        return;
    FieldConfigure = *row;
    // Called after the assignment, so the listener gets the stored row and getProCfg already
    // agrees with it.
    if (UpdateValue)
        UpdateValue(FieldConfigure);
}

std::optional<ProFieldShapeDataCfg> Field::loadFieldShape(int fieldShapeID) const {
    // Zero passes on to the table lookup. The text logged for -1 is empty until ReadConfigFile has
    // filled the instructions.
    if (fieldShapeID < 0) {
        engine::log::error("{}", ReadJsonConfig::getInstance().getInstruction("INVALIDATE_ID"));
        return std::nullopt;
    }
    const auto* shapes = Proxy<QV::Data::FieldShapeProxy>();
    const ProFieldShapeDataCfg* row = shapes ? shapes->get(fieldShapeID) : nullptr;
    // An absent table or a null row gives nullopt without a log line, unlike a negative id.
    return row ? std::optional(*row) : std::nullopt;
}

void Field::LoadFieldShape(int fieldShapeID) {
    FieldShape* shape = node().get<FieldShape>();
    if (!shape)
        return;
    if (const std::optional<ProFieldShapeDataCfg> row = loadFieldShape(fieldShapeID))
        shape->setProCfg(*row);
}

void Field::LoadRound(int round) {
    const auto* rounds = Proxy<QV::Data::RoundFactorProxy>();
    const auto* group = rounds ? rounds->getGroup(round) : nullptr;
    if (!group)
        return;
    for (const QV::Protobuf::ProRoundFactorGCfg& row : *group)
        node().addChild(fmt::format("Round-{}", row.Round));
}

void FieldShape::setProCfg(const QV::Protobuf::ProConfig& cfg) {
    if (const auto* row = dynamic_cast<const ProFieldShapeDataCfg*>(&cfg))
        FieldShapeConfigure = *row;
}

} // namespace QV::Editor
