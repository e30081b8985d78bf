#pragma once

#include "engine/math/vector.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace support {

/// Base64, as a glTF's embedded buffer is written.
std::string base64(const std::string& bytes);

/// A glTF file written by a test: its data goes into one embedded buffer, each run of it an accessor.
class GltfFile {
public:
    /// The number of an accessor of floats; `type` is "SCALAR", "VEC3", "VEC4" or "MAT4".
    int floats(std::span<const float> values, std::string_view type);
    int vectors(std::span<const engine::Vec3> values);
    int indices(std::span<const std::uint32_t> values);
    /// The bones of each vertex, as a skin's "JOINTS_0" has them.
    int joints(std::span<const std::array<std::uint16_t, 4>> values);

    /// The whole file, given its other members ("scenes", "nodes", "meshes", ...) as JSON without braces.
    std::string text(std::string_view members) const;

private:
    std::string buffer;
    std::vector<std::string> accessors;
};

/// Faces of a convex solid, each flat and turned anticlockwise as glTF has it.
struct Solid {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> normals;
    std::vector<std::uint32_t> indices;

    /// The face of the hull of `corners` that looks along `normal`.
    void addFace(std::span<const engine::Vec3> corners, engine::Vec3 normal);
};

/// A unit cube round the origin whose edges are cut off `bevel` deep.
Solid bevelledBox(float bevel);
/// Of radius 0.5 and height 1 along y, round the origin.
Solid cylinder(int sides);

/// Two squares one above the other, as glTF has them, with the material "Paint": the lower, from y = 0 to 1,
/// on the bone "rig/root" at the origin; the upper, from y = 1 to 2, on its child "tip", which stands off to
/// one side at glTF's (1, 1, 0). The skinned mesh is on "rig/body".
std::string skinnedSquares();

} // namespace support
