#pragma once

#include "data/shared_enums.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

#include <memory>
#include <vector>

namespace engine {
class Collider;
}
class ShotTargets;

/// One target that a shot hit.
struct ShootResult {
    static ShootResult GetData(int target_id, engine::Vec3 hit_normal, engine::Vec3 hit_ray,
                               engine::Vec3 hit_real_pos, float hit_time, int hit_score_index, int score,
                               engine::Collider* collider);

    int id = 0; ///< `TargetObject::ID`
    engine::Vec3 hitNormal;
    engine::Vec3 hitRay; ///< The arrow's direction.
    engine::Vec3 hitRealPos;
    float hitTime = 0;      ///< Seconds from the loose.
    int hitScoreIndex = -1; ///< The ring, from 0; -1 for none.
    int hitScore = -1;
    engine::Ref<engine::Collider> hitCollider;
    bool bShatter = false; ///< It damaged a target that shows its hit points.
};

/// One shot. The shooter works it out; the arrow, the camera, the targets and the match replay it.
struct ShootData {
    static std::shared_ptr<ShootData> GetData(engine::Vec3 fire_pos, engine::Vec3 fire_direct_dest_pos,
                                              engine::Vec3 fire_dest_pos, engine::Vec3 mid_pos,
                                              float end_time, EnvMaterials hit_mat, HitObjectType type,
                                              int hit_round, float angle);

    bool getHited() const { return !listResults.empty(); }
    /// There must be one.
    const ShootResult& getFinalHitTarget() const { return listResults.back(); }
    bool isFriutHitted() const { return mIsFruitHitted; }
    /// Finds out whether a bursting fruit is among the hits.
    void anaylise(const ShotTargets& targets);

    /// The points of all its hits; a hit outside a target's rings adds nothing.
    int score() const;
    /// A result for that target is already listed.
    bool hasResultFor(int targetId) const;
    bool hitOnlyPenetrative() const { return containPenetrative && !containUnPenetrative; }
    bool hitTreasure() const {
        return targetMat == EnvMaterials::treasure_gold || targetMat == EnvMaterials::treasure_cash;
    }

    float hitTime = 0; ///< When the arrow stops, in seconds from the loose.
    float totalTime = 0;
    float exitAngle = 0; ///< The launch angle of a ballistic shot, in radians.
    int round = 0;
    engine::Vec3 firePos;
    engine::Vec3 fireDirectDestPos; ///< The nearer of where the shot would land with and without wind.
    engine::Vec3 fireDestPos;       ///< Where it lands with the wind.
    engine::Vec3 controlPos;        ///< The middle point of its curve.
    EnvMaterials targetMat = EnvMaterials::None;
    HitObjectType targetType = HitObjectType::None;
    engine::Ref<engine::Collider> collider; ///< The last one that a hit test looked at.
    bool containPenetrative = false;        ///< It passed through a target.
    bool containUnPenetrative = false;      ///< A target stopped it, or it touched the ground.
    std::vector<ShootResult> listResults;   ///< In the order met, one for each target at most.
    bool mIsFruitHitted = false;
};
