/*
 * Runs one endless routine that throws the node, lets it hang and puts it back. The routine only
 * sets values on a `TargetRigidbody`, which does the moving. Its `isKinematic` flag is also the
 * pause: while it is set, `fly` and the hang count no time.
 */
#include "targets/motion/physical_target.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"
#include "targets/motion/animation_player.h"
#include "targets/motion/pausable_wait.h"
#include "targets/motion/target_rigidbody.h"
#include "targets/target_data.h"
#include "targets/target_object.h"

#include <cmath>
#include <limits>

namespace {

/// Throws closer together than this are heard as one.
constexpr float fireSoundGap = 0.05f;
/// The shares of the flight flown straight and then in slow motion under gravity.
constexpr float straightShare = 0.9f;
constexpr float slowShare = 0.1f;

} // namespace

// Minus infinity lets the very first throw sound.
float PhysicalTarget::lastSoundTime = -std::numeric_limits<float>::infinity();

void PhysicalTarget::describe(engine::Fields& fields) {
    fields("destPosition", destPosition)("destTime", destTime)("fireDelayTime", fireDelayTime)(
        "angularVelocityRatio", angularVelocityRatio)("freezeTimeScale", freezeTimeScale)(
        "freezeStartTime", freezeStartTime)("freezeResumeTime", freezeResumeTime)("freezeEndTime",
                                                                                  freezeEndTime);
}

void PhysicalTarget::start() {
    mTargetRigidbody = node().get<TargetRigidbody>();
    if (!mTargetRigidbody) {
        engine::log::error("The thrown target \"{}\" has no TargetRigidbody", node().path());
        return;
    }
    // Keeps the body still until the first throw; with `useGravity` on, it would otherwise fall
    // during the delay.
    body().isKinematic = true;
    originalPos = node().position();
    destPos = engine::Vec3{destPosition.x, destPosition.y, originalPos.z};
    for (int axis = 0; axis < 3; ++axis)
        angularVelocity[axis] = engine::random::range(-1, 1);
    startRoutine(throwOverAndOver());
}

engine::Routine PhysicalTarget::throwOverAndOver() {
    // `fly` cannot serve here: the body is kinematic until the first throw, and `fly` counts no
    // time then.
    co_yield engine::Seconds{fireDelayTime + startDelayTime};
    while (true) {
        addForce();
        co_yield hang();
        reset();
    }
}

void PhysicalTarget::addForce() {
    if (IsValid() && engine::time::now() - lastSoundTime >= fireSoundGap) {
        lastSoundTime = engine::time::now();
        if (Core::Sound)
            Core::Sound->Play("SE_TARGET_FIRE");
    }
    TargetRigidbody& motion = body();
    motion.isKinematic = false;
    motion.useGravity = false;
    motion.angularVelocity = angularVelocity * angularVelocityRatio;
    // Covers the whole way in the flight time: 10 units with `destTime` 3 and `fireDelayTime` 1
    // give a speed of 5. `destTime` must be the greater.
    motion.velocity = (destPos - node().position()) / flightTime();
}

engine::Routine PhysicalTarget::hang() {
    TargetRigidbody& motion = body();
    co_yield fly(straightShare * flightTime());
    motion.useGravity = true;
    // Slows the body but not the wait: at a scale of 0.1, the last 0.2 s of a 2 s flight move it
    // on by only 0.02 s.
    motion.timeScale = freezeTimeScale;
    co_yield fly(slowShare * flightTime());
    // `UnFreeze` may shorten the hang while it lasts.
    freezeDuration = freezeResumeTime;
    // `fly` would keep the length it was given; here a zero from `UnFreeze` ends the loop at its
    // next check.
    for (float hung = 0; hung < freezeDuration;) {
        co_yield engine::nextFrame;
        if (!motion.isKinematic)
            hung += engine::time::delta();
    }
    motion.timeScale = normalTimeScale;
    const engine::Vec3 v = motion.velocity;
    // Doubles the sideways speed and a rise but cancels a fall: a `v.y` of 3 becomes 6, and -3
    // becomes 0.
    motion.velocity = engine::Vec3{2 * v.x, v.y + std::abs(v.y), 2 * v.z};
    co_yield fly(freezeEndTime + fireDelayTime);
}

engine::Routine PhysicalTarget::fly(float seconds) {
    return pausableWait(seconds, [this] { return body().isKinematic; });
}

void PhysicalTarget::reset() {
    TargetRigidbody& motion = body();
    motion.angularVelocity = engine::Vec3{0};
    motion.velocity = engine::Vec3{0};
    node().setLocalRotation(engine::Quat{1, 0, 0, 0});
    node().setPosition(originalPos);
    motion.isKinematic = true;
}

void PhysicalTarget::UnFreeze() {
    freezeDuration = 0;
    if (mTargetRigidbody)
        body().isKinematic = false;
}

bool PhysicalTarget::PauseAnimation() {
    if (mTargetRigidbody)
        body().isKinematic = true;
    return true;
}

bool PhysicalTarget::ResumeAnimation() {
    if (mTargetRigidbody)
        body().isKinematic = false;
    return true;
}

// Looks the target up through the first child until it is found, and then keeps it.
bool PhysicalTarget::IsValid() {
    if (!targetObj && node().childCount() > 0)
        if (const TargetData* data = node().child(0).get<TargetData>(); data && data->shape.aniPlayer)
            targetObj = data->shape.aniPlayer->targetObj;
    return targetObj && !targetObj->IsDead();
}
