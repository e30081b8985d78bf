/*
 * Crushes a model into loose chunks, either on a hit or by a timer set in `start`. `Crushing`
 * swaps what is visible, plays the sound, switches off the model's own rendering and physics, and
 * then launches the chunks. The node itself stays alive until `time` has passed, since it carries
 * the sound and the timer.
 */
#include "targets/breakables/destruction.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers/renderer.h"
#include "framework/sound/mute_type.h"

namespace {

constexpr float minPitch = 0.7f, maxPitch = 1.1f;
/// How far each chunk leans up and sideways from its own forward.
constexpr float minRise = 0.2f, maxRise = 0.5f;
constexpr float maxSideways = 0.5f;
constexpr float maxSpin = 5;

/// Sound effects are off in the profile. A stored value that is no mute setting counts as none.
bool effectsMuted() {
    const auto* player = RuntimeProxy<QV::Data::PlayerProxy>();
    // With no profile to ask, the sound plays.
    if (!player)
        return false;
    const int flags = player->MuteType();
    // The range is checked before the bit, because a stray value above `ALL` could have the
    // `SoundEff` bit set by chance and would silence the sound.
    return flags >= static_cast<int>(MuteType::None) && flags <= static_cast<int>(MuteType::ALL) &&
           (flags & static_cast<int>(MuteType::SoundEff)) != 0;
}

} // namespace

void destruction::describe(engine::Fields& fields) {
    AnimationPlayer::describe(fields);
    fields("Chunks", Chunks)("HidingObjs", HidingObjs)("ExplosionForce", ExplosionForce)(
        "ChunksRotation", ChunksRotation)("DestroyAftertime", DestroyAftertime)("time", time)("FX", FX)(
        "AutoDestroy", AutoDestroy)("AutoDestTime", AutoDestTime);
}

void destruction::start() {
    if (AutoDestroy)
        invoke("Crushing", AutoDestTime, [this] { Crushing(); });
    if (engine::AudioSource* sound = node().get<engine::AudioSource>())
        sound->setPitch(engine::random::range(minPitch, maxPitch));
    for (const engine::Ref<engine::Node>& shown : HidingObjs)
        if (shown)
            shown->setActive(true);
    if (engine::Collider* collider = node().get<engine::Collider>())
        collider->node().setLayer(engine::Layer::named("Default"));
}

float destruction::hit(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) {
    Crushing();
    // The same `time` that delays the destruction of the node in `Crushing`.
    return time;
}

void destruction::Crushing() {
    for (const engine::Ref<engine::Node>& shown : HidingObjs)
        if (shown)
            shown->setActive(false);
    if (FX)
        FX->setActive(true);
    if (engine::AudioSource* sound = node().get<engine::AudioSource>(); sound && !effectsMuted())
        sound->play();
    retireModel();
    for (const engine::Ref<engine::Node>& chunk : Chunks)
        if (chunk)
            launch(*chunk);
    // The chunks have left the node by now, so destroying it does not take them along.
    if (DestroyAftertime)
        invoke("DestructObject", time, [this] { node().destroy(); });
}

void destruction::retireModel() {
    if (engine::Renderer* renderer = node().get<engine::Renderer>())
        renderer->setEnabled(false);
    if (engine::Collider* collider = node().get<engine::Collider>()) {
        collider->setEnabled(false);
        collider->node().setLayer(engine::Layer::named("Ignore Raycast"));
    }
    // With its collider off the body would drop through the ground; being kinematic holds it in
    // place.
    if (engine::Rigidbody* body = node().get<engine::Rigidbody>())
        body->setKinematic(true);
}

void destruction::launch(engine::Node& chunk) const {
    // Detached first, so that the chunk no longer moves with the model or shares its end.
    chunk.setParent(nullptr);
    chunk.setActive(true);
    if (auto* mesh = chunk.get<engine::MeshCollider>())
        mesh->setEnabled(true);
    engine::Rigidbody* body = chunk.get<engine::Rigidbody>();
    // A chunk without a body is still shown, but stays where it is.
    if (!body)
        return;
    body->useGravity = true;
    // A kinematic body ignores forces, so this must come before the push.
    body->setKinematic(false);
    // The directions are the chunk's own, and the sum is not normalised. With `ExplosionForce` at
    // 200 the push is 200 forward, 40 to 100 up and at most 100 to either side.
    const engine::Vec3 push = chunk.forward() + chunk.up() * engine::random::range(minRise, maxRise) -
                              chunk.right() * engine::random::range(-maxSideways, maxSideways);
    body->addForce(push * ExplosionForce);
    // With `ChunksRotation` at 20 the torque lies between -100 and 100, drawn separately for each
    // of the two axes.
    body->addRelativeTorque(engine::axis::forward *
                            (-ChunksRotation * engine::random::range(-maxSpin, maxSpin)));
    body->addRelativeTorque(engine::axis::right *
                            (-ChunksRotation * engine::random::range(-maxSpin, maxSpin)));
}
