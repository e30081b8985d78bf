#pragma once

#include "engine/physics/shape_colliders.h"
#include "gameplay/shooter/shot_targets.h"
#include "support/stage.h"

#include <map>

namespace support {

/// The targets of a round as a test lays them out: boxes whose colliders are tagged "target".
class FakeTargets final : public ShotTargets {
public:
    bool isInteractive(int /*round*/) const override {
        for (const auto& [collider, target] : byCollider)
            if (!target.stopsArrow)
                return true;
        return false;
    }
    void roundInteractiveCollision(int /*round*/, bool enable) override {
        for (const auto& [collider, target] : byCollider)
            if (!target.stopsArrow)
                const_cast<engine::Collider*>(collider)->setEnabled(enable);
        switches.push_back(enable);
    }
    std::optional<ShotTarget> foundTarget(int /*round*/, const engine::Collider& collider) const override {
        const auto found = byCollider.find(&collider);
        return found == byCollider.end() ? std::nullopt : std::optional(found->second);
    }
    bool isFruit(int /*round*/, int id) const override { return id == fruitId; }

    std::map<const engine::Collider*, ShotTarget> byCollider;
    std::vector<bool> switches;
    int fruitId = -1;
};

/// A stage with boxes to shoot at.
class ShotStage : public Stage {
protected:
    /// A box of `size` centred at `position`, tagged and on a layer.
    engine::Collider& box(engine::Vec3 position, engine::Vec3 size, std::string tag = "wood",
                          std::string layer = "Wall") {
        engine::Node& node = engine::Node::create(tag);
        node.setPosition(position);
        node.setTag(std::move(tag));
        node.setLayer(engine::Layer::named(layer));
        auto& collider = node.add<engine::BoxCollider>();
        collider.setShape({}, size);
        return collider;
    }
    /// A target of the round; its id is its collider's node's.
    engine::Collider& target(engine::Vec3 position, bool stopsArrow, int score = 10,
                             engine::Vec3 size = {2, 2, 0.2f}) {
        engine::Collider& collider = box(position, size, "target", "Target");
        targets.byCollider[&collider] = {collider.node().instanceId(), 0, score, stopsArrow};
        return collider;
    }

    FakeTargets targets;
};

} // namespace support
