/*
 * Names the fields through which a target's template is filled in: its parts, ids, colliders and
 * waves. The types hold data and do no work of their own.
 */
#include "targets/target_data.h"
#include "engine/assets/fields.h"

#include "engine/physics/collider.h"
#include "targets/motion/animation_player.h"

void TargetShapeData::describe(engine::Fields& fields) {
    fields("center", center)("HitDeathNode", HitDeathNode)("EventNodeName", EventNodeName)(
        "ShatterPosNode", ShatterPosNode)("aniPlayer", aniPlayer);
}

void TargetData::describe(engine::Fields& fields) {
    fields("shape", shape)("TargetEffectID", TargetEffectID)("TargetScoreAreaGroupID",
                                                             TargetScoreAreaGroupID)("colliders", colliders);
}

void TargetChild::describe(engine::Fields& fields) {
    // The nodes run on across the waves: "5#6" and then "7" need three.
    fields("nodes", nodes)("roundTargetIds", roundTargetIds)("roundIntervals", roundIntervals);
}
