/*
 * Breaks a fruit by swapping in a ready-made set of pieces. `start` hides `parts`; the first hit
 * or death shows them, cuts them loose from the fruit and hands each child to `release`, which
 * gives it physics, a push and a limited life.
 */
#include "targets/breakables/break_fruit.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float minPitch = 0.84f, maxPitch = 1.28f;
/// The blast from the fruit's middle that scatters its pieces.
constexpr float blastForce = 200;
constexpr float blastRadius = 3;
constexpr float blastLift = 0.05f;
/// Seconds that a piece lies about, at random between these.
constexpr float minPieceLife = 5, maxPieceLife = 30;

} // namespace

void BreakFruit::describe(engine::Fields& fields) {
    AnimationPlayer::describe(fields);
    fields("parts", parts);
}

void BreakFruit::start() {
    if (parts)
        parts->setActive(false);
}

float BreakFruit::hit(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) {
    Run();
    return 0;
}

void BreakFruit::Run() {
    // `breakable` doubles as the flag that it has broken, so a second hit changes nothing.
    if (breakable || !parts)
        return;
    breakable = parts;
    parts->setActive(true);
    parts->setParent(nullptr);
    // Once detached, the pieces no longer take the fruit's scale, so it is copied over.
    parts->setLocalScale(node().localScale());
    if (engine::AudioSource* sound = parts->get<engine::AudioSource>())
        sound->setPitch(engine::random::range(minPitch, maxPitch));
    for (engine::Node* piece : parts->children())
        release(*piece);
}

void BreakFruit::release(engine::Node& piece) const {
    engine::Rigidbody& body = piece.getOrAdd<engine::Rigidbody>();
    if (!piece.get<engine::Collider>())
        piece.add<engine::MeshCollider>();
    // The centre is the fruit's own position, so the pieces fly apart from one common point.
    body.addExplosionForce(blastForce, node().position(), blastRadius, blastLift);
    if (auto* mesh = piece.get<engine::MeshCollider>()) {
        mesh->setConvex(true);
        mesh->setInflated(true);
    }
    // The random delay makes the pieces vanish one by one.
    piece.destroy(engine::random::range(minPieceLife, maxPieceLife));
}
