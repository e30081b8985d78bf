/*
 * Describes solid shapes by a few numbers in their node's own space. From the same numbers each
 * gives a hull for the simulation, a local box and a ray test, so all three must agree when one is
 * changed. The capsule and the cylinder share the fields and axis of `RodCollider`, but end
 * differently.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    void describe(Fields& fields) override;
    void setShape(Vec3 center, Vec3 size);
    Hull hull(const Mat4& matrix) const override;

private:
    // The second value is half the size. `abs` lets a negative size, as (-2, 1, 1), give the same
    // box as (2, 1, 1).
    Bounds localBounds() const override { return {center, glm::abs(size) * 0.5f}; }
    std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const override;

    Vec3 center;
    Vec3 size{1};
};

class SphereCollider final : public Collider {
public:
    void describe(Fields& fields) override;
    void setShape(Vec3 center, float radius);
    Hull hull(const Mat4& matrix) const override;

private:
    Bounds localBounds() const override { return {center, Vec3(radius)}; }
    std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const override;

    Vec3 center;
    float radius = 0.5f;
};

/// A round shape along one of its node's axes. `height` is from tip to tip.
class RodCollider : public Collider {
public:
    // The order matters: `along` uses the value as a vector index.
    enum class Direction { X, Y, Z };

    void describe(Fields& fields) override;
    void setShape(Vec3 center, float radius, float height, Direction direction);

protected:
    /// The unit vector along the rod, or with 1 and 2 those across it.
    Vec3 along(int turns = 0) const;

    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    Direction direction = Direction::Y;
};

class CapsuleCollider final : public RodCollider {
public:
    Hull hull(const Mat4& matrix) const override;

private:
    // Along Y, height 2 and radius 0.5 give half sizes (0.5, 1, 0.5).
    Bounds localBounds() const override { return {center, along() * halfShaft() + radius}; }
    std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const override;
    // Without the floor of 0, a height under twice the radius would swap the ball centres.
    float halfShaft() const { return glm::max(height / 2 - radius, 0.0f); }
};

/// With a small height, a disc.
class CylinderCollider final : public RodCollider {
public:
    Hull hull(const Mat4& matrix) const override;

private:
    // Here the difference may be negative: a disc of height 0.2 and radius 0.5 gets -0.4 + 0.5 =
    // 0.1 along its axis, and 0.5 across.
    Bounds localBounds() const override { return {center, along() * (height / 2 - radius) + radius}; }
    std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const override;
};

} // namespace engine
