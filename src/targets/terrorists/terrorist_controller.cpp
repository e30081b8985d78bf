/*
 * Brings a target out at its spot and then makes it fire over and over. `Appear` stores the target
 * and starts the `appearAndAttack` routine, which waits out the delay, calls `popUp` for the clip
 * and its length, and then loops between waiting and firing until the target is dead or gone.
 */
#include "targets/terrorists/terrorist_controller.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "framework/scene/kiln_anim_utility.h"
#include "targets/terrorists/target_terrorist.h"

void TerroristController::describe(engine::Fields& fields) {
    fields("appearDelay", appearDelay)("fireInterval", fireInterval)("isUseSelfPos",
                                                                     isUseSelfPos)("terrorist", terrorist);
}

void TerroristController::awake() {
    if (auto* animation = node().get<engine::Animation>())
        animation->playAutomatically = false;
    if (!isUseSelfPos)
        setPositionZ(hiddenHeight);
}

void TerroristController::setPositionZ(float posZ) {
    engine::Vec3 position = node().localPosition();
    position.y = posZ;
    node().setLocalPosition(position);
}

void TerroristController::Appear(TargetTerrorist& to) {
    terrorist = to;
    startRoutine(appearAndAttack());
}

float TerroristController::popUp() {
    if (!isUseSelfPos)
        setPositionZ(0);
    const float seconds = KilnAnimUtility::SafePlayFirst(node().get<engine::Animation>(), 1, 0);
    terrorist->PlaySound();
    return seconds;
}

engine::Routine TerroristController::appearAndAttack() {
    // The run holds its own reference, so a later `Appear` with another target does not change
    // whom this loop drives.
    const engine::Ref<TargetTerrorist> villain = terrorist;
    co_yield terroristWait(appearDelay, villain);
    if (!villain)
        co_return;
    co_yield terroristWait(popUp(), villain);
    co_yield terroristWait(fireInterval, villain);
    while (villain && !villain->IsDead()) {
        co_yield terroristWait(villain->PlayWait(), villain);
        // The wait before this takes time, so the target may have died or gone meanwhile and must
        // not fire.
        if (!villain || villain->IsDead())
            co_return;
        villain->Fire();
        villain->PlayIdle();
        co_yield terroristWait(fireInterval, villain);
    }
}
