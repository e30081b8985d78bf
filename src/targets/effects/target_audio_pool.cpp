/*
 * Sorts a target's clips for each event into those bound to a ring and those bound to none. `load`
 * fills both stores from one text, and a lookup tries the ring first, then picks at random from
 * the ringless clips kept in the base.
 */
#include "targets/effects/target_audio_pool.h"

#include "engine/core/random.h"

namespace {

constexpr char ringMark = '@';

} // namespace

void TargetAudioPool::load(TargetManager& /*targetMgr*/, TargetEffStatus status, std::string_view SpecOne) {
    if (CommonDefines::IsEmptyString(SpecOne))
        return;
    Assets ringless;
    std::map<int, Clip> byRing;
    for (const std::string& entry : engine::split(SpecOne, ',')) {
        if (CommonDefines::IsEmptyString(entry))
            continue;
        std::string name = entry;
        int ring = 0;
        // "thud" stays whole and keeps ring 0; "ding@10" splits into the name "ding" and ring 10.
        if (const std::vector<std::string> parts = engine::split(entry, ringMark); parts.size() == 2) {
            const std::optional<int> parsed = engine::parseInt(parts[1]);
            if (!parsed) {
                engine::log::error("The sound \"{}\" names no ring that is a number; it is left out", entry);
                continue;
            }
            name = parts[0];
            ring = *parsed;
        }
        Clip clip = engine::resources().load<engine::AudioClip>("Sound/" + name);
        // An explicit "@0" therefore counts as ringless. If a ring is named twice, the later clip
        // stays.
        if (ring != 0)
            byRing[ring] = std::move(clip);
        else
            ringless.push_back(std::move(clip));
    }
    // Loading an event again replaces its clips rather than adding to them.
    m_FxSampe[status] = std::move(ringless);
    m_Audios[status] = std::move(byRing);
}

void TargetAudioPool::clearAll() {
    TargetEffectObject::clearAll();
    m_Audios.clear();
}

TargetAudioPool::Clip TargetAudioPool::getTargetEffect(TargetEffStatus status, int index) const {
    if (const auto rings = m_Audios.find(status); rings != m_Audios.end()) {
        // A ring whose clip is null is passed over, so a failed load falls back as an unlisted
        // ring does.
        for (const int ring : {index, 0})
            if (const auto found = rings->second.find(ring); found != rings->second.end() && found->second)
                return found->second;
    }
    return getRandomTargetEffect(status);
}

TargetAudioPool::Clip TargetAudioPool::getRandomTargetEffect(TargetEffStatus status) const {
    const Assets* clips = getTargetEffect(status);
    // A pick needs at least one clip to choose from.
    if (!clips || clips->empty())
        return nullptr;
    return engine::random::pick(*clips);
}
