/*
 * Reads ranges of numbers and picks random values from them, and describes the fields of particle
 * effects by name. Emission, motion and look each describe their own group, so that a user can
 * take them one by one.
 */
#include "engine/render/particles/particle_settings.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/render/resources/mesh.h"

namespace engine {

float MinMax::pick() const {
    // Equal ends give their value without asking the random generator.
    return min == max ? min : random::range(min, max);
}

// Takes a single number or a pair: 3 gives the range from 3 to 3, and [1, 4] the one from 1 to 4.
void MinMax::read(const FieldReader& reader) {
    if (reader.isNumber()) {
        min = max = static_cast<float>(reader.number());
        return;
    }
    // Anything but a list becomes an empty one, so that it fails the same check. Indexing `ends`
    // afterwards relies on `fail` not returning.
    const std::vector<FieldReader> ends = reader.isList() ? reader.elements() : std::vector<FieldReader>();
    if (ends.size() != 2 || !ends[0].isNumber() || !ends[1].isNumber())
        reader.fail("a number or [min, max] was expected");
    min = static_cast<float>(ends[0].number());
    max = static_cast<float>(ends[1].number());
    if (min > max)
        reader.fail("the first of [min, max] is the larger");
}

void ParticleEmission::Burst::describe(Fields& fields) {
    fields("time", time)("count", count);
}

void ParticleEmission::describeEmission(Fields& fields) {
    fields("duration", duration)("startDelay", startDelay)("looping", looping)("prewarm", prewarm)(
        "rateOverTime", rateOverTime)("bursts", bursts)("maxParticles", maxParticles)("shape", shape)(
        "radius", radius)("angle", angle)("box", box);
}

void ParticleMotion::describeMotion(Fields& fields) {
    fields("worldSpace", worldSpace)("lifetime", lifetime)("speed", speed)("velocity", velocity)(
        "gravity", gravity)("drag", drag)("turbulence", turbulence)("rotation", rotation)("spin", spin);
}

void ParticleLook::describeLook(Fields& fields) {
    fields("size", size)("sizeOverLife", sizeOverLife)("color", color)("colors", colors)("endTint", endTint)(
        "alphaOverLife", alphaOverLife)("facing", facing)("stretch", stretch)("mesh", mesh);
}

} // namespace engine
