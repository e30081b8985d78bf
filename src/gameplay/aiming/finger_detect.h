#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "gameplay/aiming/aim_polygon.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

/// How much of the crosshair a finger hides.
enum class CoverCrosshair { FullyCover, PartlyCover, Near, Far };

struct FingerCover {
    CoverCrosshair cover = CoverCrosshair::Far;
    /// From the finger's point in the world to the crosshair, in world units.
    float distance = 0;
    /// How the aim might turn away from the finger, in degrees.
    engine::Vec2 expect_rotate;
};

/// Tells whether the finger that aims hides the crosshair, so that the shooter can show the magnifier.
class FingerDetect {
public:
    static constexpr float DrawFactor = 1.5f;
    static constexpr float AimFactor = 1.0f;
    static constexpr float PartlyConverFactor = 2.0f;
    static constexpr float NearFactor = 3.5f;
    static constexpr float Rotate = 6.0f;

    /// `c` is the eye that sees the crosshair.
    FingerDetect(engine::Camera& c, Hand handLike);

    /// The finger hides the crosshair while it is over the crosshair's areas and the aim is near a target:
    /// `aimRadio` is the aim's distance from the nearest target in target radii.
    FingerCover detect(const engine::Node& trans_Crosshair, engine::Vec2 screenTouchPos, float aimRadio);
    /// By distance alone, more widely while the bow is being drawn.
    FingerCover detectByPhase(const engine::Node& trans_Crosshair, engine::Vec2 screenTouchPos,
                              bool drawing) const;
    engine::Vec2 expectAngle(engine::Vec3 worldTouPos, engine::Vec3 centerPos, float factor) const;

    AimPolygon& polygon() { return polygonDetect; }

private:
    /// The touch in the world, as far from the eye as the crosshair.
    engine::Vec3 worldTouch(engine::Vec3 crosshair, engine::Vec2 screenTouchPos) const;

    engine::Ref<engine::Camera> eyeCamera;
    float CrosshairRadius = 0.1f;
    AimPolygon polygonDetect;
};
