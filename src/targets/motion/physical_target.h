#pragma once

#include "engine/scene/node.h"

class TargetObject;
class TargetRigidbody;

/// Throws its node, over and over: straight at a point, slowly past it, and then quickly away. The target
/// that is thrown is the node's first child.
class PhysicalTarget final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Ends the slow-motion hang at once.
    void UnFreeze();
    // Each is handled, and so true.
    bool StopAnimation() { return PauseAnimation(); }
    bool PauseAnimation();
    bool ResumeAnimation();

    /// What it throws is a live target.
    bool IsValid();

private:
    static constexpr float startDelayTime = 1;
    static constexpr float normalTimeScale = 1;

    void start() override;
    engine::Routine throwOverAndOver();
    void addForce();
    engine::Routine hang();
    void reset();
    engine::Routine fly(float seconds);
    float flightTime() const { return destTime - fireDelayTime; }
    TargetRigidbody& body() const { return *mTargetRigidbody; }

    engine::Vec2 destPosition{0}; ///< In the world; the throw keeps its z.
    float destTime = 0;           ///< Includes `fireDelayTime`.
    float fireDelayTime = 0;
    float angularVelocityRatio = 360;
    float freezeTimeScale = 0;
    float freezeStartTime = 0;
    float freezeResumeTime = 0; ///< How long it hangs.
    float freezeEndTime = 0;    ///< How long it flies on after that, besides `fireDelayTime`.

    engine::Ref<TargetRigidbody> mTargetRigidbody;
    engine::Vec3 angularVelocity{0}; ///< Which way it spins, each axis from -1 to 1.
    float freezeDuration = 0;
    engine::Vec3 originalPos{0};
    engine::Vec3 destPos{0};
    engine::Ref<TargetObject> targetObj;
    static float lastSoundTime;
};
