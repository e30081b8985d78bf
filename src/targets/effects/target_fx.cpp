/*
 * Makes hidden instances of a target's effects for each event and finds them again by event, or by
 * ring for hits. Templates go into the base's map, and the nodes made from them into
 * `m_FxGameObj`. Hit texts take a longer way: their effects are made through the same general
 * path, then `mHitFx` links each ring to one of the instances.
 */
#include "targets/effects/target_fx.h"

#include "engine/scene/scene.h"
#include "framework/scene/kiln_utils.h"

#include <fmt/ranges.h>

namespace {

constexpr char ringsFromEffects = '&';

} // namespace

void TargetFx::load(TargetManager& targetMgr, TargetEffStatus status, std::string_view SpecOne) {
    if (status == TargetEffStatus::Hit)
        onlyLoadHit(targetMgr, SpecOne);
    else
        generallyLoad(targetMgr, status, SpecOne);
}

void TargetFx::generallyLoad(TargetManager& targetMgr, TargetEffStatus status, std::string_view SpecOne) {
    TargetEffectObject::load(targetMgr, status, SpecOne);
    const Assets* templates = getTargetEffect(status);
    if (!templates)
        return;
    std::vector<engine::Ref<engine::Node>>& made = m_FxGameObj[status];
    for (const std::shared_ptr<engine::Template>& effect : *templates) {
        if (!effect) {
            // An empty entry holds the place of a template that did not load.
            made.emplace_back();
            continue;
        }
        engine::Node& instance = engine::instantiate(effect, parent.get());
        instance.setActive(false);
        if (parent)
            KilnUtils::AddChild(&instance, parent.get());
        made.emplace_back(instance);
    }
}

void TargetFx::onlyLoadHit(TargetManager& targetMgr, std::string_view SpecOne) {
    if (CommonDefines::IsEmptyString(SpecOne))
        return;
    const std::vector<std::string> halves = engine::split(SpecOne, ringsFromEffects);
    // Text without both halves makes no hit effects, and nothing is logged.
    if (halves.size() < 2 || CommonDefines::IsEmptyString(halves[1]))
        return;
    const std::vector<std::string> rings = engine::split(halves[0], ',');
    const std::vector<std::string> effects = engine::split(halves[1], ',');
    // Spare rings are allowed: "9,10,8&spark,burst" leaves ring 8 without an entry of its own.
    if (rings.size() < effects.size()) {
        engine::log::error("The hit effects \"{}\" name fewer rings than effects; they are left out",
                           SpecOne);
        return;
    }
    std::vector<std::string> names;
    std::map<int, std::string> effectOfRing;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Each name is kept once, so "9,10&spark,spark" makes one instance that both rings share.
        if (std::find(names.begin(), names.end(), effects[i]) == names.end())
            names.push_back(effects[i]);
        // A ring that is no number counts as 0, the fallback. A ring listed twice keeps its later
        // effect.
        effectOfRing[engine::parseInt(rings[i]).value_or(0)] = effects[i];
    }
    // Must run before the rings are linked, as it makes the instances searched below.
    generallyLoad(targetMgr, TargetEffStatus::Hit, fmt::format("{}", fmt::join(names, ",")));
    for (const auto& [ring, name] : effectOfRing)
        for (const engine::Ref<engine::Node>& made : getFxList(TargetEffStatus::Hit))
            if (made && made->name().starts_with(name)) {
                mHitFx[ring] = made;
                break;
            }
}

void TargetFx::clearAll() {
    TargetEffectObject::clearAll();
    for (auto& [status, made] : m_FxGameObj)
        for (const engine::Ref<engine::Node>& node : made)
            KilnUtils::SafeDestroy(node.get());
    m_FxGameObj.clear();
}

// The span points into the stored list, so do not keep it across a `load` of the same event or a
// `clearAll`.
std::span<const engine::Ref<engine::Node>> TargetFx::getFxList(TargetEffStatus status) const {
    const auto found = m_FxGameObj.find(status);
    if (found == m_FxGameObj.end())
        return {};
    return found->second;
}

engine::Node* TargetFx::getFxList(TargetEffStatus status, int scoreIdx) const {
    if (status != TargetEffStatus::Hit)
        return nullptr;
    // With "0,10&spark,burst", ring 10 gives the burst and ring 7 falls back to the spark. An
    // entry whose node has gone is passed over as well.
    for (const int ring : {scoreIdx, 0})
        if (const auto found = mHitFx.find(ring); found != mHitFx.end() && found->second)
            return found->second.get();
    return nullptr;
}

void TargetFx::dump() const {
    for (const auto& [ring, effect] : mHitFx)
        engine::log::debug("hit effect of ring {}: {}", ring, effect ? effect->name() : std::string("gone"));
}
