/*
 * Plays the entry of a shop model, then turns it until it is parked. playAnim stops the turning,
 * starts the entry clip and schedules attendAnimFinished after the length that SafePlay returns;
 * that call sets autoRoate, which update reads each frame. pauseAnim can break this off at either
 * stage.
 */
#include "screens/shop/model_presentation.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "framework/scene/kiln_anim_utility.h"

namespace {

/// The turn of the model's start, about the vertical axis.
constexpr float entryTurn = -90;
constexpr std::string_view fromRightState = "right", fromLeftState = "left";
constexpr std::string_view bowDrawn = "pull", bowAtRest = "idle";
constexpr std::string_view entryCall = "attendAnimFinished";

} // namespace

void ModelPresentation::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("angle", angle)("autoRoate", autoRoate)("DefautRotate", DefautRotate);
}

void ModelPresentation::playAnim(bool fromRight, std::shared_ptr<engine::AnimationClip> clipRight,
                                 std::shared_ptr<engine::AnimationClip> clipLeft, engine::Animation* bowAni) {
    autoRoate = false;
    rotate_y = entryTurn;
    node().setLocalEulerAngles(DefautRotate);
    if (!anim) {
        engine::Animation* own = node().get<engine::Animation>();
        // Clips are added only when this call creates the Animation, under the state names played
        // below; on later calls anim is set and the clips passed in are ignored.
        if (!own) {
            own = &node().add<engine::Animation>();
            own->playAutomatically = false;
            if (clipLeft)
                own->addClip(std::move(clipLeft), std::string(fromLeftState));
            if (clipRight)
                own->addClip(std::move(clipRight), std::string(fromRightState));
        }
        anim = *own;
    }
    const float length = KilnAnimUtility::SafePlay(anim.get(), fromRight ? fromRightState : fromLeftState);
    // Set on each call, so a null bowAni also forgets the bow of an earlier call and pauseAnim
    // leaves it alone.
    bowAnim = bowAni;
    if (bowAnim)
        KilnAnimUtility::SafePlay(bowAnim.get(), bowDrawn);
    invoke(std::string(entryCall), length, engine::callback(this, &ModelPresentation::attendAnimFinished));
}

void ModelPresentation::pauseAnim() {
    // An entry still under way would let the model turn after it was parked.
    cancelInvoke(entryCall);
    KilnAnimUtility::SafeStop(anim.get());
    if (bowAnim)
        KilnAnimUtility::SafePlay(bowAnim.get(), bowAtRest);
    autoRoate = false;
    node().setLocalPosition(parkedPosition);
}

void ModelPresentation::attendAnimFinished() {
    autoRoate = true;
}

void ModelPresentation::update() {
    // The step is per frame, not per second: with angle 1 a full turn takes 360 frames, 6 seconds
    // at 60 frames a second.
    if (autoRoate)
        node().rotate({0, -angle, 0});
}
