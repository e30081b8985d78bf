/*
 * Answers a shot's questions about a round's targets by asking the target manager, and hands what
 * it finds back as values, not as the target object.
 */
#include "gameplay/shooter/shot_targets.h"
#include "targets/target_manager.h"

bool RoundTargets::isInteractive(int round) const {
    return targetMgr.isInteractive(round);
}

void RoundTargets::roundInteractiveCollision(int round, bool enable) {
    targetMgr.roundInteractiveCollision(round, enable);
}

std::optional<ShotTarget> RoundTargets::foundTarget(int round, const engine::Collider& collider) const {
    const TargetObject* to = targetMgr.foundTarget(round, &collider);
    if (!to)
        return std::nullopt;
    const int index = to->getScoreIndex(&collider);
    return ShotTarget{to->ID(), index, to->getScore(index), to->IsStopArrowMoving()};
}

// An id that the round does not hold counts as no fruit.
bool RoundTargets::isFruit(int round, int id) const {
    const TargetObject* to = targetMgr.FindObject(round, id);
    return to && to->isFruit();
}
