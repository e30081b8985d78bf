/*
 * Runs one treasure from its appearance to its end. `init` must come first, since it finds the
 * animation and sets the hits left. `appear` then places the treasure, plays its clip and
 * schedules `onEnd` for the clip's length, unless `OnHit` uses up the hits before that, pays
 * through the manager and cancels the scheduled end. The flag `start` ties these together: it is
 * set while the treasure is out.
 */
#include "targets/treasure/treasure_target.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/render/particles/particle_system.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/util/random_generator.h"
#include "gameplay/arrow/arrow_object.h"
#include "targets/target_object.h"
#include "targets/treasure/treasure_manager.h"

#include <algorithm>

void TreasureTarget::describe(engine::Fields& fields) {
    fields("tType", tType)("reward", reward)("gExplorePs", gExplorePs)("rootTrans", rootTrans);
}

void TreasureTarget::init(TargetObject& to) {
    tarObj = to;
    engine::Node* carrier = to.shape().shape.EventNodeName.get();
    anim = carrier ? carrier->get<engine::Animation>() : nullptr;
    start = false;
    curHp = to.row().Life;
}

bool TreasureTarget::appear(int minZ, int maxZ, RandomGenerator& nRandom) {
    // A treasure that is already out only resumes, so it keeps its place and takes no draws from
    // the shared generator.
    if (start) {
        resume();
        return true;
    }
    start = true;
    // The two distances may come in either order. With 30 and 20, the bounds passed on are 30 and
    // 40.
    const int z =
        nRandom.GetRange(std::min(minZ, maxZ) + behindTargets, std::max(minZ, maxZ) + behindTargets);
    const int x = nRandom.GetRange(-sideReach, sideReach);
    node().setPosition({static_cast<float>(x), 0, static_cast<float>(z)});
    if (rootTrans)
        rootTrans->setActive(true);
    if (tarObj)
        tarObj->Activate();
    const float seconds = KilnAnimUtility::SafePlayFirst(anim.get());
    invoke("onEnd", seconds, [this] { onEnd(); });
    return false;
}

void TreasureTarget::pause() {
    if (start)
        KilnAnimUtility::SafePause(anim.get());
}

void TreasureTarget::resume() {
    if (start)
        KilnAnimUtility::SafeResume(anim.get());
}

void TreasureTarget::OnHit() {
    // With a `Life` of 2, the first hit leaves 1 and returns, and the second reaches 0 and goes
    // on.
    if (--curHp > 0)
        return;
    KilnAnimUtility::SafeStop(anim.get());
    burst();
    // This must come before `rootTrans` is hidden, or the arrow below it would vanish as its
    // child.
    dropArrow();
    if (treasureMgr)
        treasureMgr->gainTreasure(tType, reward);
    // Otherwise the end scheduled by `appear` could still come and clear `start` during a later
    // appearance.
    cancelInvoke("onEnd");
    start = false;
    if (rootTrans)
        rootTrans->setActive(false);
}

void TreasureTarget::burst() {
    if (!gExplorePs)
        return;
    gExplorePs->setActive(true);
    if (auto* own = gExplorePs->get<engine::ParticleSystem>())
        own->play();
    // Besides the node's own system, only the first one found among the children is started.
    for (engine::Node* child : gExplorePs->children())
        if (auto* first = child->getInChildren<engine::ParticleSystem>(engine::Search::All)) {
            first->play();
            break;
        }
}

void TreasureTarget::dropArrow() {
    if (!rootTrans)
        return;
    if (auto* arrow = rootTrans->getInChildren<ArrowObject>(engine::Search::All)) {
        arrow->node().setParent(nullptr);
        arrow->node().setActive(false);
    }
}
