/*
 * Bursts a fruit into the pieces under its two part nodes and can put it together again. A hit or
 * death goes through `burstForward` to `Explode`, which starts a routine that waits for a free
 * turn; `explode` then hides the whole fruit and scatters the pieces. All fruit share
 * `lastExplodTime`, the time of the latest turn given out. `awake` must record the pieces' places
 * before the first burst, because `Reset` puts them back from that record.
 */
#include "targets/breakables/exploding_fruit.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/time.h"

#include <limits>

namespace {

constexpr std::string_view innerRootName = "Parts inner";
constexpr std::string_view commonRootName = "Parts common";
/// What a fruit's player returns: the seconds before a pierced fruit that died is hidden.
constexpr float partsSeconds = 10;
/// How far each piece leans up and sideways from straight down the range.
constexpr float minRise = 0.4f, maxRise = 0.8f;
constexpr float maxSideways = 0.9f;

engine::Node* directChild(const engine::Node& parent, std::string_view name) {
    for (engine::Node* child : parent.children())
        if (child->name() == name)
            return child;
    return nullptr;
}

} // namespace

// Minus infinity makes the first burst find its interval long past, so it does not wait.
float ExplodingFruit::lastExplodTime = -std::numeric_limits<float>::infinity();

void ExplodingFruit::describe(engine::Fields& fields) {
    // The part nodes and the sounds are no fields: `awake` finds them in the tree.
    AnimationPlayer::describe(fields);
    fields("destroyAfterSeconds", destroyAfterSeconds)("defaultExplosionForce", defaultExplosionForce)(
        "splashEffect", splashEffect)("splashParticle", splashParticle)("extra_simple_c", extra_simple_c);
}

void ExplodingFruit::awake() {
    partsInnerRoot = directChild(node(), innerRootName);
    partsCommonRootTransform = directChild(node(), commonRootName);
    for (engine::AudioSource* sound : node().getAllInChildren<engine::AudioSource>(engine::Search::All))
        splashSounds.emplace_back(sound);
    for (const engine::Ref<engine::Node>& root : {partsInnerRoot, partsCommonRootTransform})
        if (root)
            for (engine::Node* part : root->children())
                parts.push_back({part, part->localPosition(), part->localRotation()});
}

void ExplodingFruit::Explode(std::optional<engine::Vec3> forceVector) {
    // The flag is set only when the burst happens, so a second hit during the wait starts another
    // routine, which `explode` then turns away.
    if (!hasExploded)
        startRoutine(explodeInTurn(forceVector));
}

engine::Routine ExplodingFruit::explodeInTurn(std::optional<engine::Vec3> forceVector) {
    // Fruit that bursts together takes turns, so that the splashes are seen and heard one by one.
    const float now = engine::time::now();
    if (now - lastExplodTime < ExplodeInterval) {
        // The turn is booked before the wait, so the next fruit queues behind it. Three fruits hit
        // at 5.0 burst at 5.0, 5.1 and 5.2: the second moves the shared time to 5.1 and waits 0.1,
        // the third moves it to 5.2 and waits 0.2.
        lastExplodTime += ExplodeInterval;
        co_yield engine::Seconds{lastExplodTime - now};
    } else {
        lastExplodTime = now;
    }
    explode(forceVector);
}

void ExplodingFruit::explode(std::optional<engine::Vec3> forceVector) {
    if (hasExploded)
        return;
    if (!splashSounds.empty())
        if (engine::AudioSource* sound = engine::random::pick(splashSounds).get())
            sound->play();
    const engine::Vec3 base = forceVector.value_or(engine::Vec3{0});
    // A given vector counts twice: it is added whole to every piece's force, and its length scales
    // the random spread. Without one, the spread alone acts, at `defaultExplosionForce`.
    const float strength = forceVector ? glm::length(*forceVector) : defaultExplosionForce;
    showWhole(false);
    if (extra_simple_c)
        extra_simple_c->setEnabled(false);
    // Only the inner pieces are hidden while the fruit is whole, so only their root is switched
    // on. It is also detached, so that they no longer follow the fruit.
    if (partsInnerRoot) {
        partsInnerRoot->setActive(true);
        partsInnerRoot->setParent(nullptr);
    }
    for (const Part& part : parts)
        if (part.node)
            scatter(*part.node, base, strength);
    if (splashParticle)
        splashParticle->play();
    if (splashEffect)
        splashEffect->setRotation(engine::Quat{1, 0, 0, 0});
    // Zero or less leaves the inner pieces lying about.
    if (destroyAfterSeconds > 0)
        invoke("Deactivate", destroyAfterSeconds, [this] { Deactivate(); });
    hasExploded = true;
}

void ExplodingFruit::scatter(engine::Node& part, engine::Vec3 base, float strength) const {
    if (auto* mesh = part.get<engine::MeshCollider>())
        mesh->setConvex(true);
    engine::Rigidbody* body = part.get<engine::Rigidbody>();
    if (!body)
        return;
    body->setKinematic(false);
    // Clears what is left of an earlier flight, so that a fruit burst again after `Reset` starts
    // from rest.
    body->setVelocity(engine::Vec3{0});
    body->setAngularVelocity(engine::Vec3{0});
    const engine::Vec3 left = -engine::axis::right;
    // World axes, whichever way the fruit has turned. At a strength of 300 the lift is 120 to 240
    // and the sideways part at most 270 to either side.
    const engine::Vec3 direction = engine::axis::forward +
                                   engine::axis::up * engine::random::range(minRise, maxRise) +
                                   left * engine::random::range(-maxSideways, maxSideways);
    body->addForce(base + strength * direction);
    const engine::Vec3 up = partsInnerRoot ? partsInnerRoot->up() : engine::axis::up;
    // The cross product is at right angles to the flight, so the piece tumbles along its path.
    body->addTorque(glm::cross(up, direction));
}

void ExplodingFruit::showWhole(bool shown) {
    if (engine::Renderer* renderer = node().get<engine::Renderer>())
        renderer->setEnabled(shown);
    if (engine::Collider* collider = node().get<engine::Collider>())
        collider->setEnabled(shown);
}

void ExplodingFruit::Deactivate() {
    if (partsInnerRoot)
        partsInnerRoot->setActive(false);
}

float ExplodingFruit::burstForward() {
    Explode(engine::Vec3{0, 0, defaultExplosionForce});
    // Returned at once, even when the burst still waits for its turn or has already happened.
    return partsSeconds;
}

float ExplodingFruit::hit(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) {
    return burstForward();
}

float ExplodingFruit::death(engine::Vec3 /*hitPos*/, engine::Vec3 /*hitDir*/) {
    return burstForward();
}

float ExplodingFruit::reaction() {
    Reset();
    return 0;
}

void ExplodingFruit::Reset() {
    for (const Part& part : parts) {
        if (!part.node)
            continue;
        // Places are relative to the part's root, so they hold even for the inner root, which has
        // been detached.
        part.node->setLocalPosition(part.origPosition);
        part.node->setLocalRotation(part.origRotation);
    }
    // The common pieces stay visible, so they are frozen in place; the inner ones are hidden with
    // their root instead.
    if (partsCommonRootTransform)
        for (engine::Node* part : partsCommonRootTransform->children())
            if (engine::Rigidbody* body = part->get<engine::Rigidbody>())
                body->setKinematic(true);
    // "Parts inner" stays where the burst left it in the tree; only its pieces come back.
    if (partsInnerRoot)
        partsInnerRoot->setActive(false);
    showWhole(true);
    hasExploded = false;
}
