/*
 * Keeps one shared wall for missed shots and places it behind the target.
 */
#include "gameplay/field/miss_collider.h"

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"

#include <stdexcept>

MissCollider& MissCollider::ctorOne() {
    // The reference turns null once the wall's node is destroyed, so the next call makes a new
    // one.
    if (!_go) {
        auto wall = ResLoaderMgr::Instance().Load<engine::Template>("UnPack/MissingFire", cachedPrefab);
        if (!wall)
            throw std::runtime_error("the template \"UnPack/MissingFire\" is missing");
        _go = engine::instantiate(wall);
    }
    return _go->getOrAdd<MissCollider>();
}

void MissCollider::SetEnvs(float distance, float add, engine::Node* parent) {
    engine::Vec3 position = node().localPosition();
    position.z = distance + add;
    // Set before reparenting, so z counts in the old parent's space; 70 plus 5 gives 75.
    node().setLocalPosition(position);
    node().setParent(parent, engine::Keep::WorldPose);
}
