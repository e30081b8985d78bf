/*
 * Runs the background of a match: ambient sound, an intro clip, and wind passed on to clouds,
 * particles and sky. LoadBG picks the clip and has to come before PlayAttend, which starts it and
 * a timer for its end. The timer and JumpAttend both finish through finishAttend, which sets
 * AttendAnimOk and reports to the caller. Wind goes only to a field that was found at construction
 * and still exists.
 */
#include "gameplay/field/field_manager.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/field/base_field.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/field/wind_effect.h"

#include <algorithm>

namespace {
constexpr const char* introFolder = "Prefabs/Environment/";
/// How fast the clouds may drift: the squared wind is scaled by `cloudPerWind`, within these.
constexpr float cloudPerWind = 0.001f;
constexpr float slowestClouds = 0.0001f;
constexpr float fastestClouds = 0.002f;
} // namespace

const std::map<int, std::string> FieldManager::ShooterMoveAnims{{30031, "factory_jump_down"},
                                                                {30036, "factory_jump_ground"}};

FieldManager::FieldManager() {
    // Without a field both members stay null, and windTakeEffect then does nothing.
    if (engine::Node* field = StaticObjectManager::goField.get()) {
        fieldNode = *field;
        mField = field->getInChildren<BaseField>(engine::Search::All);
    }
}

void FieldManager::LoadBG(const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg) {
    if (!KilnUtils::isNullOrEmprty(shapeCfg.EnvSoundName) && Core::Sound)
        Core::Sound->PlayCache(shapeCfg.EnvSoundName, MuteType::SoundEff, true);

    engine::Node* tagged = engine::scene::findWithTag("amsound");
    // With no tagged node m_attend stays null, so PlayAttend reports the end at once.
    if (!tagged)
        return;
    std::string clips;
    if (auto fixed = ShooterMoveAnims.find(fieldCfg.ID); fixed != ShooterMoveAnims.end()) {
        clips = fixed->second;
        AttendAnimOk = true; // this intro moves the shooter into place, so it cannot be skipped
        // The fixed clips are played on the tagged node's parent when it has one, so they move the
        // whole parent; the other intros use the animation already on the tagged node.
        engine::Node& holder = tagged->parent() ? *tagged->parent() : *tagged;
        m_attend = holder.add<engine::Animation>();
    } else {
        clips = shapeCfg.AttendAnim;
        AttendAnimOk = false;
        m_attend = tagged->get<engine::Animation>();
    }
    if (clips.empty()) {
        // No intro is configured, so there is nothing to skip. The chosen name stays empty and
        // PlayAttend finishes at once.
        AttendAnimOk = true;
        return;
    }
    // The table may list several clips separated by '#', and one is drawn at random: "a#b" gives
    // either "a" or "b".
    const std::vector<std::string> names = engine::split(clips, '#');
    attendAnimName = names.at(engine::random::below(static_cast<int>(names.size())));
    auto clip = ResLoaderMgr::Instance().Load<engine::AnimationClip>(introFolder + attendAnimName);
    if (clip && m_attend)
        m_attend->addClip(clip, attendAnimName);
}

void FieldManager::PlayAttend(Done done) {
    // The state is missing when the clip failed to load or there is no animation to hold it; the
    // match still goes on, because done is called straight away.
    engine::AnimationState* intro = m_attend ? m_attend->state(attendAnimName) : nullptr;
    if (!intro || attendAnimName.empty()) {
        finishAttend(done);
        return;
    }
    m_attend->play(attendAnimName);
    // The end is signalled by a timer of the clip's length, not by the animation itself, so
    // stopping the animation does not stop the report. The callback uses this manager, which must
    // live until it fires or is cancelled.
    finishedTime = intro->length();
    auto end = [this, done] { finishAttend(done); };
    attendEnd = fieldNode ? engine::tween::delayedCall(*fieldNode, finishedTime, end)
                          : engine::tween::delayedCall(finishedTime, end);
}

void FieldManager::JumpAttend(Done done, std::function<void(ProBtnEnum)> capture) {
    // Also turns away a second skip, or one after the intro has ended, so done is not reported
    // again.
    if (AttendAnimOk)
        return;
    if (m_attend) {
        m_attend->stop();
        // Stopping leaves the node wherever the clip had brought it, so it is put back to its
        // local origin without rotation.
        m_attend->node().setLocalPosition({0, 0, 0});
        m_attend->node().setLocalEulerAngles({0, 0, 0});
    }
    // Cancelled before finishing, or the timer would later report the same intro a second time.
    attendEnd.cancel();
    finishAttend(done);
    if (capture)
        capture(ProBtnEnum::BTN_JUMPATTEND);
}

void FieldManager::finishAttend(const Done& done) {
    AttendAnimOk = true;
    if (done)
        done(Shoot_Res_Status::AttendAnim);
}

void FieldManager::windTakeEffect(engine::Vec3 wind) {
    if (!fieldNode || !mField)
        return;
    if (engine::Node* sky = KilnUtils::FindChild(fieldNode.get(), "sky")) {
        if (auto* clouds = sky->get<engine::Animator>()) {
            // A wind of length 1 gives 0.001; length 2 would give 0.004 and is held to 0.002,
            // while still air gives 0.0001, so the clouds keep drifting.
            clouds->speed = std::clamp(glm::dot(wind, wind) * cloudPerWind, slowestClouds, fastestClouds);
            clouds->play(wind.x > 0 ? "windcloud" : "windcloudcounterwise");
        }
    }
    for (WindEffect* effect : fieldNode->getAllInChildren<WindEffect>())
        effect->blow();
    mField->windTakeEffect(wind);
}
