/*
 * Builds the record of one shot and answers questions about the hits listed in it. A new record
 * starts with its flight filled in and no hits; whoever works out the shot adds the results, and
 * the sums and searches below go through that list each time they are asked.
 */
#include "gameplay/shooter/shoot_data.h"

#include "engine/physics/collider.h"
#include "gameplay/shooter/shot_targets.h"

#include <algorithm>

ShootResult ShootResult::GetData(int target_id, engine::Vec3 hit_normal, engine::Vec3 hit_ray,
                                 engine::Vec3 hit_real_pos, float hit_time, int hit_score_index, int score,
                                 engine::Collider* collider) {
    ShootResult result;
    result.id = target_id;
    result.hitNormal = hit_normal;
    result.hitRay = hit_ray;
    result.hitRealPos = hit_real_pos;
    result.hitTime = hit_time;
    result.hitScoreIndex = hit_score_index;
    result.hitScore = score;
    result.hitCollider = collider;
    return result;
}

std::shared_ptr<ShootData> ShootData::GetData(engine::Vec3 fire_pos, engine::Vec3 fire_direct_dest_pos,
                                              engine::Vec3 fire_dest_pos, engine::Vec3 mid_pos,
                                              float end_time, EnvMaterials hit_mat, HitObjectType type,
                                              int hit_round, float angle) {
    // The record starts with both times equal, an empty hit list and its flags unset.
    auto data = std::make_shared<ShootData>();
    data->hitTime = end_time;
    data->totalTime = end_time;
    data->exitAngle = angle;
    data->round = hit_round;
    data->firePos = fire_pos;
    data->fireDirectDestPos = fire_direct_dest_pos;
    data->fireDestPos = fire_dest_pos;
    data->controlPos = mid_pos;
    data->targetMat = hit_mat;
    data->targetType = type;
    return data;
}

void ShootData::anaylise(const ShotTargets& targets) {
    // Needs `round` and the full hit list, so it must run after the last hit is added; with no
    // hits the answer is false.
    mIsFruitHitted = std::ranges::any_of(
        listResults, [&](const ShootResult& result) { return targets.isFruit(round, result.id); });
}

int ShootData::score() const {
    int total = 0;
    // Results that score 9, -1 and 5 give 9 + 0 + 5 = 14.
    for (const ShootResult& result : listResults)
        total += std::max(result.hitScore, 0);
    return total;
}

bool ShootData::hasResultFor(int targetId) const {
    return std::ranges::any_of(listResults, [&](const ShootResult& result) { return result.id == targetId; });
}
