/*
 * Gives a target the behaviour of a villain or a hostage: its reactions to hits and blasts, and
 * the single steps of an attack. Appear has to come first, because it sets targetObj, without
 * which IsDead is true and the animation steps give 0 seconds. Fire starts a timed flight of the
 * bullet node, whose end sends "BulletHit" and clears isBulletFlying. Thrower and projectile can
 * vanish separately during a flight, so its callbacks hold a reference to each and test it before
 * use.
 */
#include "targets/terrorists/target_terrorist.h"

#include "engine/assets/fields.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/magic_num.h"
#include "targets/motion/pausable_wait.h"
#include "targets/target_object.h"
#include "targets/terrorists/terrorist_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

void playSound(const char* name) {
    if (Core::Sound)
        Core::Sound->Play(name);
}

void send(const char* notification) {
    KilnFacade::Instance().SendNotification(notification);
}

/// How far up the bomb's arc lifts it at `t`, the share of its flight that has passed.
float arcLift(float t) {
    // c climbs from 0 to 1 in the first half of the flight and falls back in the second. At t 0.25
    // it is 0.5, which lifts the bomb by about 1.41; at t 0.5 the lift is the full 2.
    const float c = std::clamp(2 * (t <= 0.5f ? t : 1 - t), 0.0f, 1.0f);
    return TargetTerrorist::bombArcHeight * std::sin(c * std::numbers::pi_v<float> / 2);
}

} // namespace

engine::Routine terroristWait(float seconds, engine::Ref<TargetTerrorist> terrorist) {
    // A terrorist that is gone holds nothing: its wait runs out, and its routine sees that it is gone.
    return pausableWait(seconds, [terrorist] { return terrorist && terrorist->IsPause; });
}

void TargetTerrorist::describe(engine::Fields& fields) {
    fields("type", type)("explodeHitScore", explodeHitScore)("bullet", bullet);
}

void TargetTerrorist::Appear(TargetObject& to) {
    // The target is set before the controller hears of this terrorist, since IsDead answers true
    // until then.
    targetObj = to;
    if (engine::Node* parent = node().parent())
        if (TerroristController* controller = parent->get<TerroristController>())
            controller->Appear(*this);
}

bool TargetTerrorist::IsDead() const {
    return !targetObj || targetObj->IsDead();
}

// What happens to it

void TargetTerrorist::scream() const {
    playSound("VO_SCREAM");
    send(UMessage::HitHostage);
}

void TargetTerrorist::Hit() {
    if (isHostage())
        scream();
}

void TargetTerrorist::Death() {
    // A projectile in flight is taken off its thrower, so that it does not vanish when the
    // thrower's node is hidden.
    if (bullet && isBulletFlying)
        bullet->setParent(nullptr);
    if (isHostage())
        scream();
}

void TargetTerrorist::ExplodeHit(engine::Vec3 pos) {
    if (!targetObj)
        return;
    const engine::Vec3 centre = targetObj->transCenter().position();
    // PlayAnimation calls back into Hit or Death, so the scream and the dead flag follow from
    // there. The direction points from the target's centre to the blast.
    targetObj->PlayAnimation(isHostage() ? TargetObjAniState::hit : TargetObjAniState::death, centre,
                             pos - centre);
}

void TargetTerrorist::Save() {
    if (!isHostage() || IsDead())
        return;
    playSound("VO_THANKS");
    const float leaving = targetObj->PlayAnimation(TargetObjAniState::reaction);
    // The reaction animation does not set dead, so it is done here. The hostage is out of play at
    // once, while its node stays visible until the animation has ended.
    targetObj->setIsDead(true);
    invoke("leave", leaving, [this] { node().setActive(false); });
}

// The steps of an attack

void TargetTerrorist::PlaySound() const {
    if (type == TargetType::Bomb)
        playSound("SE_FUSE");
}

float TargetTerrorist::PlayWait() {
    // A boxer fires nothing: its blow is the same message that a bullet sends, timed to the wait
    // animation.
    if (type == TargetType::Boxer)
        invoke("punch", punchDelay, [] { send(UMessage::BulletHit); });
    return targetObj ? targetObj->PlayAnimation(TargetObjAniState::wait) : 0;
}

float TargetTerrorist::PlayIdle() {
    return targetObj ? targetObj->PlayAnimation(TargetObjAniState::idle) : 0;
}

void TargetTerrorist::Fire() {
    if (!bullet)
        return;
    // Death reads this flag to decide whether the projectile must be detached.
    isBulletFlying = true;
    bullet->setActive(true);
    // Each flight starts from the origin of the projectile's parent.
    bullet->setLocalPosition({});
    if (type == TargetType::Bomb)
        lobBomb(*bullet);
    else
        shoot(*bullet);
}

void TargetTerrorist::shoot(engine::Node& shot) {
    engine::tween::move(shot, MagicNum::BulletHitPos, bulletSeconds);
    if (shot.childCount() > 0)
        if (auto* trail = shot.child(0).get<engine::SpriteRenderer>()) {
            // The last shot left the trail faded out, so its colour is set anew before it fades
            // again.
            trail->color = engine::Color{};
            engine::tween::alpha(*trail, 0, trailFadeSeconds);
        }
    // The bullet's own clock, so that it reports its hit also after its shooter has died.
    engine::tween::delayedCall(
        shot, bulletSeconds,
        [self = engine::Ref<TargetTerrorist>(this), hit = engine::Ref<engine::Node>(&shot)] {
            if (hit) {
                hit->setLocalPosition({});
                hit->setActive(false);
            }
            send(UMessage::BulletHit);
            if (self)
                self->isBulletFlying = false;
        });
    playSound("SE_THOMPSON_FIRE");
}

void TargetTerrorist::lobBomb(engine::Node& shot) {
    auto fly = [bomb = engine::Ref<engine::Node>(&shot),
                from = std::optional<engine::Vec3>()](float elapsed) mutable {
        if (!bomb)
            return;
        // The start is read at the first step and then kept, because the bomb's own position
        // changes with each step.
        if (!from)
            from = bomb->position();
        const float t = elapsed / bombSeconds;
        const float u = std::clamp(t, 0.0f, 1.0f);
        // The path is a straight line plus the lift: after 1.5 of the 3 seconds the bomb is
        // halfway to the player and 2 higher than the line.
        bomb->setPosition(*from + u * (MagicNum::BulletHitPos - *from) + engine::Vec3{0, arcLift(t), 0});
    };
    // The value runs from 0 to bombSeconds in just that time, so each step receives the seconds
    // elapsed.
    engine::tween::value(shot, 0, bombSeconds, bombSeconds, std::move(fly))
        .onComplete([self = engine::Ref<TargetTerrorist>(this), bomb = engine::Ref<engine::Node>(&shot)] {
            // A bomb that was switched off on its way does not hit the player.
            if (bomb && bomb->isActiveSelf())
                send(UMessage::BulletHit);
            // With its thrower still there the bomb returns to it and stays visible, unlike a
            // bullet, which is hidden.
            if (self && bomb)
                self->land(*bomb, true);
            else if (bomb)
                bomb->setLocalPosition({});
        });
    playSound("SE_BOMB_FLY");
}

void TargetTerrorist::land(engine::Node& shot, bool shown) {
    shot.setLocalPosition({});
    shot.setActive(shown);
    isBulletFlying = false;
}

engine::Routine TargetTerrorist::waitForSeconds(float seconds) {
    return terroristWait(seconds, engine::Ref<TargetTerrorist>(this));
}
