/*
 * Keeps one ready-made effect for each arrow state and lends it to whichever arrow needs it,
 * instead of making one a shot. The preload has to come first, since playing or stopping a state
 * that has no entry does nothing. Both states are built from the same trail prefab, as separate
 * instances.
 */
#include "gameplay/arrow/arrow_effect_manager.h"

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "targets/effects/arrow_fx_delay.h"

namespace {

constexpr const char* trailPath = "Prefabs/Effect/Arrow_Effect_Trail";

} // namespace

void ArrowEffectManager::preLoadWhenArrowOK() {
    if (isPreloadFinshed || !Core::ResLoader)
        return;
    // Set only once there is a loader, so a call that came too early can be made again, while a
    // failed load is not retried.
    isPreloadFinshed = true;
    for (const ArrowState state : {ArrowState::fly, ArrowState::hit}) {
        const auto effect = Core::ResLoader->Load<engine::Template>(trailPath, uncachedPrefab);
        if (!effect)
            continue;
        engine::Node& instance = engine::instantiate(effect);
        // The trail type is looked for first because playArrowFx plays no other. A plain
        // DelayDisable is still kept, and can be stopped and destroyed.
        DelayDisable* player = instance.get<ArrowFxDelay>();
        if (!player)
            player = instance.get<DelayDisable>();
        if (!player)
            continue;
        player->StopEff();
        arrowFxCached[state] = player;
    }
}

void ArrowEffectManager::playArrowFx(ArrowState state, engine::Node& parent, engine::Vec3 offset) {
    const auto cached = arrowFxCached.find(state);
    if (cached == arrowFxCached.end())
        return;
    // Only a trail rides on an arrow; a plain effect is not played.
    auto* trail = dynamic_cast<ArrowFxDelay*>(cached->second.get());
    // Casting null gives null, so an entry whose effect has gone ends here too, and the carrier
    // stays as it was.
    if (!trail)
        return;
    trail->PlayEff(&parent);
    carrier = &parent;
    if (state == ArrowState::fly) {
        trail->node().setLocalRotation({});
        trail->node().lookAt(-offset);
    }
}

void ArrowEffectManager::stopArrowFx(ArrowState state) {
    const auto cached = arrowFxCached.find(state);
    if (cached != arrowFxCached.end() && cached->second)
        cached->second->StopEff();
}

void ArrowEffectManager::ClearAll() {
    for (auto& [state, player] : arrowFxCached)
        if (player)
            player->node().destroy();
    arrowFxCached.clear();
    carrier = nullptr;
}
