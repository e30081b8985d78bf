// The arrow's calls into the target that holds it, its trail and the sound, kept apart from its flight.

#include "engine/animation/animation.h"
#include "engine/assets/template.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/shadow/shadow_projector.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/arrow/arrow_scar.h"
#include "targets/target_object.h"

// The spin stops before the hit clip starts, and both happen even for a shot that struck nothing.
// The rest reads the final hit, so it comes after the getHited check.
void ArrowObject::PlayHitAnimation(const ShootData& data) {
    if (m_aniShape) {
        m_aniShape->stop("Arrow_Rotate");
        m_aniShape->play("Hit");
    }
    if (!data.getHited())
        return;
    const ShootResult& last = data.getFinalHitTarget();
    if (final_to)
        final_to->attachArrow(this, last.hitCollider.get());
    // The shadow's target keeps its local pose under the arrow's node, so from now on it moves
    // with the arrow.
    if (shadowTarget)
        shadowTarget->node().setParent(&node(), engine::Keep::LocalPose);
    if (scar)
        scar->showScar(*this, last.hitNormal);
}

void ArrowObject::stopArrowEffect(ArrowState state) {
    if (bRef && arrowFx)
        arrowFx->stopArrowFx(state);
}

void ArrowObject::showBlast(engine::Node& bomb) {
    // Hiding the bomb depends on neither the loader nor the sound, so it disappears even when one
    // of them is absent. Its position is still read below to place the explosion.
    bomb.setActive(false);
    if (Core::ResLoader) {
        if (auto boom = Core::ResLoader->Load<engine::Template>("Prefabs/Effect/boom", cachedPrefab))
            engine::instantiate(boom).setPosition(bomb.position());
    }
    if (Core::Sound)
        Core::Sound->Play("SE_BOOM1");
}
