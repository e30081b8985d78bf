/*
 * Binds the names used in a scene to the target ids and to two nested rows. Each nested type lists
 * just part of its row's columns, so the columns left out cannot be set through these fields.
 */
#include "screens/editor/editor_battle_level_proxy.h"

#include "engine/assets/fields.h"

namespace QV::Editor {

void EditorBattleLevelProxy::ChallengeFields::describe(engine::Fields& fields) {
    fields("ID", ID)("FieldID", FieldID)("ConstraintValue", ConstraintValue);
}

void EditorBattleLevelProxy::FieldFields::describe(engine::Fields& fields) {
    fields("ID", ID)("RoundFactorGroupID", RoundFactorGroupID)("FieldShapeID", FieldShapeID);
    fields("PosX", PosX)("PosY", PosY)("PosZ", PosZ);
}

void EditorBattleLevelProxy::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("targetChallengeId", targetChallengeId)("targetRoundFactorGroupId", targetRoundFactorGroupId);
    fields("targetFieldShapeId", targetFieldShapeId)("challengeCfg", challengeCfg)("fieldCfg", fieldCfg);
}

} // namespace QV::Editor
