/*
 * Throws a model's prepared parts outward from the hit point and hides them again after
 * `animTime`. A hit and a death both run `explode`, which detaches the node, hides the model if it
 * is to vanish whole, then hands each part to `blowAway`. `MatrixFlag` decides both whether the
 * model is hidden and how scattered the push and spin are.
 */
#include "targets/breakables/general_explode.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers/renderer.h"

namespace {

/// What a part's player returns: the seconds before a pierced target that died is hidden.
constexpr float partsSeconds = 10;
/// Nearer than this to the hit point a part has no direction of its own.
constexpr float atTheHit = 0.00001f;

engine::Vec3 randomVector(float min, float max) {
    return {engine::random::range(min, max), engine::random::range(min, max),
            engine::random::range(min, max)};
}

} // namespace

void GeneralExplode::describe(engine::Fields& fields) {
    AnimationPlayer::describe(fields);
    fields("goParts", goParts)("Force", Force)("Torque", Torque)("Radius", Radius)("MatrixFlag", MatrixFlag)(
        "ForceAttenuateCurve", ForceAttenuateCurve)("Random_Mininum", Random_Mininum)("Random_Maxinum",
                                                                                      Random_Maxinum)(
        "animTime", animTime)("matrixCollider", matrixCollider)("matrixRenderer", matrixRenderer);
}

float GeneralExplode::explode(engine::Vec3 hitPos, engine::Vec3 hitDir) {
    // Without a parent, the parts no longer follow what becomes of it while they fly.
    node().setParent(nullptr);
    if (MatrixFlag == ExplordeMatrix::FullMatrix)
        hideModel();
    for (const engine::Ref<engine::Node>& part : goParts)
        if (part)
            blowAway(*part, hitPos, hitDir);
    // This delay is separate from the returned time: by default the parts go after 2.75 seconds,
    // while the caller is told 10.
    invoke("hideParts", animTime, [this] { hideParts(); });
    return partsSeconds;
}

void GeneralExplode::hideModel() {
    for (const engine::Ref<engine::Node>& collider : matrixCollider)
        if (collider)
            collider->setActive(false);
    for (const engine::Ref<engine::Renderer>& renderer : matrixRenderer)
        if (renderer)
            renderer->setEnabled(false);
}

void GeneralExplode::blowAway(engine::Node& part, engine::Vec3 hitPos, engine::Vec3 hitDir) const {
    // Comes before the range check, so a part that is out of reach or has no body still appears,
    // merely without a push.
    part.setActive(true);
    const engine::Vec3 away = part.position() - hitPos;
    const float distance = glm::length(away);
    engine::Rigidbody* body = part.get<engine::Rigidbody>();
    if (distance > Radius || !body)
        return;
    // Forces do not move a kinematic body, so this must come before they are added.
    body->setKinematic(false);
    // Avoids dividing by a distance of almost zero; such a part is still pushed along `hitDir`.
    const engine::Vec3 direction = distance <= atTheHit ? engine::Vec3{0} : away / distance;
    // A part 1 away with a `Radius` of 4 reads the curve at 0.25. A `Radius` of 0 lets only a
    // distance of 0 get this far, and the curve is read at its start.
    const float attenuation = ForceAttenuateCurve.evaluate(Radius > 0 ? distance / Radius : 0);
    // With the default values and an attenuation of 0.5, this lies between 5 * 0.5 * 0.25 = 0.625
    // and 3.125.
    const float strength = attenuation * Force * engine::random::range(Random_Mininum, Random_Maxinum);
    if (MatrixFlag == ExplordeMatrix::FullMatrix) {
        body->addForce((hitDir + direction + randomVector(-1, 1)) * strength, engine::ForceMode::Impulse);
        body->addTorque(randomVector(-1, 1) * Torque, engine::ForceMode::Acceleration);
    } else {
        body->addForce((hitDir + direction) * strength, engine::ForceMode::Impulse);
        // Each component is positive here, so these parts all spin in a similar sense, unlike
        // those of a full break.
        body->addTorque(randomVector(0.5f, 1) * Torque, engine::ForceMode::Acceleration);
    }
}

void GeneralExplode::hideParts() {
    for (const engine::Ref<engine::Node>& part : goParts) {
        if (!part)
            continue;
        if (engine::Rigidbody* body = part->get<engine::Rigidbody>())
            body->setKinematic(false);
        part->setActive(false);
    }
}
