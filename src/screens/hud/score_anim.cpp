/*
 * Moves the node to the hit, fills in the score with the colour for a head or body shot, and plays
 * the first clip.
 */
#include "screens/hud/score_anim.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/scene/kiln_anim_utility.h"

#include <string>

namespace {
/// Towards the camera, so that the score is not hidden inside what it hit.
constexpr engine::Vec3 liftTowardsCamera{0, 0, 1};
} // namespace

void ScoreAnim::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtScore", txtScore)("imgHeadShot", imgHeadShot)("anim", anim);
    fields("Color_Head", Color_Head)("Color_Body", Color_Body);
}

void ScoreAnim::showScore(int score, bool headShot, engine::Vec3 position) {
    // A hit at z = 10 puts the node at z = 9. The move comes before the score check, so a score of
    // 0 still gets it.
    node().setPosition(position - liftTowardsCamera);
    if (score <= 0)
        return;
    if (txtScore) {
        txtScore->text = std::to_string(score);
        txtScore->color = headShot ? Color_Head : Color_Body;
    }
    if (imgHeadShot)
        imgHeadShot->node().setActive(headShot);
    KilnAnimUtility::SafePlayFirst(anim.get());
}
