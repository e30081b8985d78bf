#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <array>

namespace engine {

/// `Force` and `Acceleration` act throughout the next fixed step, the others in an instant.
/// `Acceleration` and `VelocityChange` ignore the body's mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Lets gravity, forces and collisions move its node. Its shape is the colliders on and below that node.
class Rigidbody final : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    /// The shares of its speed and of its spin that it loses in a second, roughly.
    float drag = 0;
    float angularDrag = 0.05f;
    float friction = 0.6f;
    float bounciness = 0.2f;
    float maxAngularVelocity = 14;

    void describe(Fields& fields) override;

    /// A kinematic body stays where its node is put, and ignores forces. Becoming one stops it dead.
    bool isKinematic() const { return kinematic; }
    void setKinematic(bool value);

    Vec3 velocity() const { return linear; }
    void setVelocity(Vec3 value);
    /// Radians a second about the world's axes.
    Vec3 angularVelocity() const { return angular; }
    void setAngularVelocity(Vec3 value);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// About the node's own axes.
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes it away from `origin`, less and less up to `radius` (0 means no limit). `upwardsModifier`
    /// lowers the point that the push seems to come from.
    void addExplosionForce(float force, Vec3 origin, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// It has come to rest, and costs nothing until something disturbs it.
    bool isSleeping() const { return sleeping; }

private:
    friend class MovingBody;

    /// What has been asked for since the last step, one sum for each `ForceMode`.
    struct Pushes {
        std::array<Vec3, 4> byMode;
        Vec3& operator[](ForceMode mode) { return byMode[static_cast<std::size_t>(mode)]; }
    };

    void onEnable() override;
    void onDisable() override;
    void halt();
    Vec3 middle() const;

    bool kinematic = false;
    bool sleeping = false;
    Vec3 linear;
    Vec3 angular;
    Pushes forces;
    Pushes torques;
};

} // namespace engine
