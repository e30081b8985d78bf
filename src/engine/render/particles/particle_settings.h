#pragma once

#include "engine/math/color.h"
#include "engine/math/curve.h"

#include <memory>
#include <vector>

namespace engine {

class FieldReader;
class Fields;
class Mesh;

/// A number left to chance. Content gives one number or `[min, max]`.
struct MinMax {
    float min = 0;
    float max = 0;

    float pick() const;
    void read(const FieldReader& reader);
};

/// When and where particles are born.
struct ParticleEmission {
    /// A cone opens along z, and a box sends all along z. A hemisphere is the upper half, and a ring lies
    /// level.
    enum class Shape { Sphere, Hemisphere, Cone, Box, Ring };

    struct Burst {
        float time = 0;
        int count = 0;

        void describe(Fields& fields);
    };

    void describeEmission(Fields& fields);

    float duration = 1;
    float startDelay = 0;
    bool looping = false;
    bool prewarm = false; ///< Starts as if it had been looping for a long time.
    MinMax rateOverTime;  ///< Particles a second.
    std::vector<Burst> bursts;
    int maxParticles = 200;

    Shape shape = Shape::Sphere;
    float radius = 0;
    float angle = 25; ///< From a cone's axis to its side.
    Vec3 box{1};
};

/// How particles move.
struct ParticleMotion {
    void describeMotion(Fields& fields);

    /// Whether they stay behind when the node moves on.
    bool worldSpace = true;
    MinMax lifetime{1, 1};
    MinMax speed;
    Vec3 velocity;        ///< Added at birth, along the world's axes.
    float gravity = 0;    ///< Units a second squared, downwards.
    float drag = 0;       ///< How fast speed dies away, per second.
    float turbulence = 0; ///< The strength of a wandering push.
    MinMax rotation;      ///< Degrees.
    MinMax spin;          ///< Degrees a second.
};

/// How particles look. The curves run over a life from 0 to 1, and an empty one stands for 1.
struct ParticleLook {
    enum class Facing { Camera, Up };

    void describeLook(Fields& fields);

    MinMax size{1, 1};
    Curve sizeOverLife;
    Color color;
    std::vector<Color> colors; ///< When given, each particle takes one of these, times `color`.
    Color endTint;             ///< Multiplies the colour more and more as the particle ages.
    Curve alphaOverLife;
    Facing facing = Facing::Camera;
    float stretch = 0;          ///< Draws a streak as long as the way covered in so many seconds.
    std::shared_ptr<Mesh> mesh; ///< Tumbling copies of it take the place of flat squares.
};

} // namespace engine
