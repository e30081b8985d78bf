#pragma once

#include <memory>

class ArrowObject;
class TargetManager;
class TargetObject;
struct ShootData;

/// A camera that the arrow tells how its flight ended.
class IGameCamera {
public:
    virtual ~IGameCamera() = default;

    /// `target` is the arrow's final target, or null for a miss.
    virtual void OnCollision(TargetObject* target, ArrowObject& arrow, std::shared_ptr<ShootData> data,
                             TargetManager& targetMgr) = 0;
    virtual void OnMiss() = 0;
};
