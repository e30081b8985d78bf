/*
 * Simulates particles on the CPU and rebuilds them as one mesh for the eye that asks. Unless
 * paused, a frame first ages and moves those in `live`, then lets `clock` work out how many are
 * due and appends them. `bounds` and `geometry` only read the result, both through `appearance`,
 * so the box and the picture agree on place, size and colour. Particles are kept in the world or
 * in the node's space; pushes given in the world are converted on the way in, and positions on the
 * way out.
 */
#include "engine/render/particles/particle_system.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"

#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

/// A duration shorter than this would make a loop spin without end.
constexpr float shortestCycle = 0.01f;
/// Prewarming steps through the past at this many seconds a step.
constexpr float prewarmStep = 1.0f / 30;
/// How quickly the wandering push changes along x, y and z, and with age.
constexpr Vec3 wanderPerUnit{1.1f, 0.9f, 0.8f};
constexpr Vec3 wanderPerSecond{1.9f, 2.1f, 1.7f};

// Even over the whole sphere: slices of equal height have equal area, so a uniform z needs no
// correction towards the poles.
Vec3 randomDirection() {
    const float z = random::range(-1, 1);
    const float turn = random::range(0, glm::two_pi<float>());
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {across * std::cos(turn), across * std::sin(turn), z};
}

/// A birthplace and the way out from it, in the node's space.
struct Birth {
    Vec3 position;
    Vec3 direction;
};

Birth bornIn(const ParticleEmission& emission) {
    using Shape = ParticleEmission::Shape;
    const float radius = emission.radius;
    switch (emission.shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
        Vec3 way = randomDirection();
        // Folding the lower half upwards keeps the spread even, with no draws thrown away.
        if (emission.shape == Shape::Hemisphere)
            way.y = std::abs(way.y);
        // The cube root fills the volume evenly. Half the radius holds an eighth of the volume,
        // and a draw of 0.125 gives just that half.
        return {way * (radius * std::cbrt(random::range(0, 1))), way};
    }
    case Shape::Cone: {
        // Farther from the axis at the base, the way out leans further towards the side.
        const float outward = std::sqrt(random::range(0, 1));
        // The square root above does for a disc what the cube root does for a ball: a draw of 0.25
        // lands at half the radius. With an angle of 25 that particle leans 12.5 degrees, and one
        // at the rim the full 25.
        const float turn = random::range(0, glm::two_pi<float>());
        const Vec2 round{std::cos(turn), std::sin(turn)};
        const float lean = glm::radians(emission.angle) * outward;
        return {Vec3(round * (radius * outward), 0), Vec3(round * std::sin(lean), std::cos(lean))};
    }
    case Shape::Box: {
        const Vec3 spot{random::range(-0.5f, 0.5f), random::range(-0.5f, 0.5f), random::range(-0.5f, 0.5f)};
        return {spot * emission.box, axis::forward};
    }
    case Shape::Ring: {
        const float turn = random::range(0, glm::two_pi<float>());
        const Vec3 way{std::cos(turn), 0, std::sin(turn)};
        return {way * radius, way};
    }
    }
    return {};
}

/// A push that drifts smoothly with place and age, different for each particle.
Vec3 wander(const Particle& particle) {
    // `tumbleAxis` is fixed at birth, so it serves as a lasting offset that parts two particles of
    // the same place and age.
    const Vec3 phase = particle.position * wanderPerUnit + particle.age * wanderPerSecond +
                       particle.tumbleAxis * glm::two_pi<float>();
    // Each component follows another axis's phase, so a particle moving along x alone does not
    // change its own push along x. Components stay within -1 and 1, which makes `turbulence` the
    // peak acceleration on each axis.
    return {std::sin(phase.y), std::sin(phase.z), std::sin(phase.x)};
}

template <class Action>
void forEachBelow(const Node& node, Action action) {
    for (ParticleSystem* system : node.getAllInChildren<ParticleSystem>())
        action(*system);
}

// `across` and `along` are half edges, so the quad measures twice each. Positions, uvs and colours
// all grow by four together and must stay in step.
void addQuad(Mesh& mesh, Vec3 centre, Vec3 across, Vec3 along, Pixel color) {
    // Clockwise as seen from where `across` points right and `along` up.
    mesh.positions.insert(mesh.positions.end(), {centre - across - along, centre - across + along,
                                                 centre + across + along, centre + across - along});
    mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.colors.insert(mesh.colors.end(), 4, color);
    mesh.closeQuad();
}

} // namespace

void ParticleSystem::describe(Fields& fields) {
    Renderer::describe(fields);
    describeEmission(fields);
    describeMotion(fields);
    describeLook(fields);
    fields("playOnAwake", playOnAwake);
}

void ParticleSystem::play() {
    forEachBelow(node(), [](ParticleSystem& system) {
        const bool wasPaused = std::exchange(system.paused, false);
        // A pause in mid-emission resumes with its clock intact, while one after the emission had
        // ended begins anew. Without a pause, a one-shot system restarts even while emitting, and
        // its living particles stay.
        if (wasPaused ? !system.emitting : !(system.looping && system.emitting))
            system.begin();
    });
}

void ParticleSystem::stop() {
    forEachBelow(node(), [](ParticleSystem& system) {
        system.emitting = false;
        // A system left paused would never advance, so its last particles could not age and die.
        system.paused = false;
    });
}

void ParticleSystem::pause() {
    forEachBelow(node(), [](ParticleSystem& system) { system.paused = true; });
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake)
        begin();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    clear();
    emitting = false;
    paused = false;
}

void ParticleSystem::lateUpdate() {
    if (!paused)
        advance(time::delta());
}

void ParticleSystem::begin() {
    emitting = true;
    paused = false;
    // A negative clock is the delay: `emitOver` emits nothing for the part below 0.
    clock = -startDelay;
    owed = 0;
    if (!prewarm || !looping)
        return;
    // Long enough for the oldest particle of a steady flow to have been born in it.
    clock = 0;
    // With a duration of 1 and lifetimes up to 5 this takes 150 steps. The node does not move
    // between them, so particles in the world are all born around its present place.
    const int steps = static_cast<int>(std::ceil(std::max(duration, lifetime.max) / prewarmStep));
    for (int step = 0; step < steps; ++step)
        advance(prewarmStep);
}

void ParticleSystem::advance(float seconds) {
    // Moving comes first so that newborns are left out of it: they show once at their birthplace,
    // with an age of 0.
    moveParticles(seconds);
    if (emitting)
        emitOver(seconds);
}

void ParticleSystem::moveParticles(float seconds) {
    for (Particle& particle : live)
        particle.age += seconds;
    std::erase_if(live, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Gravity and turbulence act along the world's axes. For particles in the node's space the
    // inverse is taken afresh each step, so they still fall downwards while the node turns.
    const Mat4 back = worldSpace ? Mat4(1) : glm::inverse(node().worldMatrix());
    const Vec3 pull = transformVector(back, -axis::up * gravity) * seconds;
    // An exponential makes the damping independent of the frame rate: two half steps multiply to
    // the same as one whole. A drag of 1 leaves about 37% of the speed after a second.
    const float damping = std::exp(-drag * seconds);
    for (Particle& particle : live) {
        particle.velocity += pull;
        if (turbulence != 0)
            particle.velocity += transformVector(back, wander(particle)) * (turbulence * seconds);
        particle.velocity *= damping;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
}

// Splits the step at the ends of the duration, one pass of the loop for each round. With a looping
// duration of 1, a clock at 0.9 and a step of 0.2, the first pass covers 0.9 to 1 and the second 0
// to 0.1.
void ParticleSystem::emitOver(float seconds) {
    const float cycle = std::max(duration, shortestCycle);
    float from = clock;
    clock += seconds;
    while (true) {
        // What of [from, clock) lies within this round of the duration, past the delay.
        const float start = std::max(from, 0.0f);
        const float end = std::min(clock, cycle);
        int count = 0;
        if (end > start) {
            // The fraction is carried over, or a low rate would never emit: 10 a second at 60
            // frames a second is a sixth of a particle a frame.
            owed += rateOverTime.pick() * (end - start);
            count = static_cast<int>(owed);
            owed -= static_cast<float>(count);
            // The range includes its start but not its end, so a burst on the border of two steps
            // fires once. One timed at or past the end of the cycle does not fire.
            for (const Burst& burst : bursts)
                if (burst.time >= start && burst.time < end)
                    count += burst.count;
        }
        emit(count);
        if (clock < cycle)
            return;
        if (!looping) {
            emitting = false;
            return;
        }
        // The clock wraps to 0 and not to the delay, so a loop waits only before its first round.
        clock -= cycle;
        from = 0;
    }
}

void ParticleSystem::emit(int count) {
    // Particles cut off by the limit are dropped, not owed to a later step.
    count = std::min(count, maxParticles - static_cast<int>(live.size()));
    if (count <= 0)
        return;
    // Particles in the world are born where the node is now; those in its space stay in that space.
    const Mat4 place = worldSpace ? node().worldMatrix() : Mat4(1);
    const Vec3 push = fromWorld(velocity);
    for (int i = 0; i < count; ++i) {
        const Birth birth = bornIn(*this);
        Particle& particle = live.emplace_back();
        particle.position = transformPoint(place, birth.position);
        // Normalizing after the transform keeps a scaled node from changing the speed of particles
        // in the world, though its scale does spread their birthplaces.
        particle.velocity = normalized(transformVector(place, birth.direction)) * speed.pick() + push;
        particle.tumbleAxis = randomDirection();
        particle.color = colors.empty() ? color : random::pick(colors) * color;
        particle.size = size.pick();
        particle.rotation = rotation.pick();
        particle.spin = spin.pick();
        particle.lifetime = lifetime.pick();
    }
}

Mat4 ParticleSystem::toWorld() const {
    return worldSpace ? Mat4(1) : node().worldMatrix();
}

Vec3 ParticleSystem::fromWorld(Vec3 vector) const {
    return worldSpace ? vector : transformVector(glm::inverse(node().worldMatrix()), vector);
}

ParticleSystem::Appearance ParticleSystem::appearance(const Particle& particle, const Mat4& world) const {
    const float life = clamp01(particle.age / particle.lifetime);
    // The tint slides from white to `endTint`: a channel of 0.5 there multiplies by 0.75 at half
    // of life.
    Color tint = particle.color * (colors::white + (endTint - colors::white) * life);
    if (!alphaOverLife.empty())
        tint.a *= alphaOverLife.evaluate(life);
    const float grown = sizeOverLife.empty() ? 1 : sizeOverLife.evaluate(life);
    // The node's scale reaches position and velocity but not size, which is used as it is in world
    // units.
    return {transformPoint(world, particle.position), transformVector(world, particle.velocity),
            particle.size * grown, tint};
}

Bounds ParticleSystem::bounds() const {
    if (live.empty())
        return {node().position(), {}};
    const Mat4 world = toWorld();
    // A tumbling mesh reaches as far from its centre as the corner of its box farthest out.
    const float reach = mesh ? glm::length(mesh->bounds.center) + glm::length(mesh->bounds.extents) : 0.75f;
    Bounds box{transformPoint(world, live.front().position), {}};
    for (const Particle& particle : live) {
        const Appearance look = appearance(particle, world);
        // A flat square of size 1 has its corners about 0.707 from its centre, so the reach of
        // 0.75 holds it at any rotation.
        box.encapsulate(Bounds{look.position, Vec3(look.size * reach)});
        if (stretch > 0)
            box.encapsulate(look.position - look.velocity * stretch);
    }
    return box;
}

Renderer::Geometry ParticleSystem::geometry(const Node& eye) {
    if (live.empty())
        return {};
    const Mat4 world = toWorld();
    std::vector<Appearance> looks;
    looks.reserve(live.size());
    for (const Particle& particle : live)
        looks.push_back(appearance(particle, world));
    // The farthest first, so that those in front blend over them.
    const Vec3 eyeAt = eye.position();
    const Vec3 ahead = eye.forward();
    // Indices are sorted instead of the particles, so `live` keeps its order whichever eye asks,
    // and each particle stays paired with its look.
    std::vector<std::size_t> order(live.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::dot(looks[a].position - eyeAt, ahead) > glm::dot(looks[b].position - eyeAt, ahead);
    });
    // `drawn` is reused and the caller gets a pointer to it, so the result holds only until the
    // next call, which may be for another eye.
    drawn.clear();
    for (const std::size_t index : order)
        addParticle(live[index], looks[index], eye);
    drawn.recalculateBounds();
    // Built in the world, so that a mirrored node leaves the faces as they are.
    return {&drawn};
}

void ParticleSystem::addParticle(const Particle& particle, const Appearance& look, const Node& eye) {
    const Pixel tint = Pixel::of(look.color);
    const float half = look.size * 0.5f;
    if (mesh) {
        addTumbling(particle, look);
    } else if (stretch > 0 && squaredLength(look.velocity) > 0) {
        // A streak from where it was `stretch` seconds ago up to where it is, never shorter than it is wide.
        const float length = std::max(glm::length(look.velocity) * stretch, look.size);
        const Vec3 way = normalized(look.velocity);
        // Perpendicular to both the motion and the line to the eye, so the streak turns its broad
        // side to the viewer.
        const Vec3 across = normalized(glm::cross(way, eye.position() - look.position)) * half;
        addQuad(drawn, look.position - way * (length * 0.5f), across, way * (length * 0.5f), tint);
    } else if (facing == Facing::Up) {
        // Lies level and faces up whatever the eye does; the rotation turns it about the vertical.
        const Quat turn = rotationAbout(axis::up, particle.rotation);
        addQuad(drawn, look.position, turn * axis::right * half, turn * axis::forward * half, tint);
    } else {
        const float angle = glm::radians(particle.rotation);
        const Vec3 right = eye.right(), up = eye.up();
        // Turns the eye's own axes within the picture plane: at 90 degrees `across` becomes up and
        // `along` becomes left.
        const Vec3 across = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vec3 along = (up * std::cos(angle) - right * std::sin(angle)) * half;
        addQuad(drawn, look.position, across, along, tint);
    }
}

void ParticleSystem::addTumbling(const Particle& particle, const Appearance& look) {
    const Quat turn = rotationAbout(particle.tumbleAxis, particle.rotation);
    // Must be read before the positions are appended. With 24 vertices already there, the mesh's
    // index 3 becomes 27.
    const auto first = static_cast<std::uint32_t>(drawn.positions.size());
    for (const Vec3& position : mesh->positions)
        drawn.positions.push_back(look.position + turn * (position * look.size));
    if (mesh->normals.size() == mesh->positions.size())
        for (const Vec3& normal : mesh->normals)
            drawn.normals.push_back(turn * normal);
    if (mesh->uvs.size() == mesh->positions.size())
        drawn.uvs.insert(drawn.uvs.end(), mesh->uvs.begin(), mesh->uvs.end());
    else
        drawn.uvs.resize(drawn.positions.size());
    // Only the vertices just added take this colour, since resizing leaves the earlier ones alone.
    // The positions must therefore be in place first.
    drawn.colors.resize(drawn.positions.size(), Pixel::of(look.color));
    for (const std::uint32_t index : mesh->indices)
        drawn.indices.push_back(first + index);
}

} // namespace engine
