/*
 * Copies a level's and a field's row into editable values and back. The setters fill both the kept
 * row and the shown values; a designer's edits stay in the shown values until generatePropertyCfg
 * writes them into the rows.
 */
#include "screens/editor/challenge.h"

#include "engine/assets/fields.h"
#include "gameplay/match/medal_scores.h"

#include <fmt/core.h>

namespace QV::Editor {

using QV::Protobuf::ProChallengeData;

void Challenge::describe(engine::Fields& fields) {
    ArcheryScene::describe(fields);
    fields("关卡ID", 关卡ID)("箭数", 箭数)("分数", 分数)("人位置", 人位置)("距离标", 距离标);
}

void Challenge::setChallenge(const ProChallengeData& row) {
    // Parsed first: a Condition that is not three scores throws before anything changes.
    const std::optional<MedalScores> scores = MedalScores::parse(row.Condition);
    challenge = row;
    holdsChallenge = true;
    关卡ID = row.ID;
    箭数 = row.ConstraintValue;
    分数 = scores ? std::array{scores->copper, scores->silver, scores->gold} : std::array<int, 3>{};
}

void Challenge::setField(const QV::Protobuf::ProFieldDataCfg& row) {
    field = row;
    人位置 = {row.PosX, row.PosY, row.PosZ};
    距离标 = row.Mark;
}

void Challenge::generatePropertyCfg() {
    challenge.ConstraintValue = 箭数;
    // Copper, silver, gold, the same order in which setChallenge unpacks them: 10, 20 and 30
    // become "10#20#30".
    challenge.Condition = fmt::format("{}#{}#{}", 分数[0], 分数[1], 分数[2]);
    field.PosX = 人位置.x;
    field.PosY = 人位置.y;
    field.PosZ = 人位置.z;
    field.Mark = 距离标;
}

bool Challenge::canSave() const {
    // generatePropertyCfg leaves the row's ID alone, so an edited 关卡ID differs from it until setID
    // sets both.
    return holdsChallenge && challenge.ID == 关卡ID;
}

void Challenge::setID(int id) {
    challenge.ID = id;
    关卡ID = id;
}

const QV::Protobuf::ProConfig* Challenge::getProCfg() const {
    return holdsChallenge ? &challenge : nullptr;
}

void Challenge::setProCfg(const QV::Protobuf::ProConfig& cfg) {
    if (const auto* row = dynamic_cast<const ProChallengeData*>(&cfg))
        setChallenge(*row);
}

} // namespace QV::Editor
