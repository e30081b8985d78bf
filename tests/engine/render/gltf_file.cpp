/*
 * Writes small glTF 2.0 documents as text, with their binary data embedded in base64, and builds
 * flat-faced convex solids. The methods that add data to a `GltfFile` note the buffer's present
 * size as their offset, append their bytes and return the new accessor's number; the caller puts
 * those numbers into its own JSON, which `text` then joins with accessors and buffer. Solids come
 * from a cloud of corners given whole to `addFace`, once for each direction a face looks in.
 * `skinnedSquares` takes the first path from end to end.
 */
#include "gltf_file.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace support {

using namespace engine;

// Three bytes make a group of 24 bits, read out as four digits of 6 bits. The single byte "M"
// (0x4D) gives the group 0x4D0000, digits 19 and 16, then padding: "TQ==". Empty input gives empty
// text.
std::string base64(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Bytes past the end count as zero. The cast to an unsigned byte keeps one above 127 from
        // spreading its sign over the whole group.
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < taken ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
        // `taken` bytes need `taken + 1` digits, hence `<=`; the rest of the four places are
        // padding.
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= taken ? digits[group >> (18 - 6 * j) & 63] : '=';
    }
    return text;
}

int GltfFile::floats(std::span<const float> values, std::string_view type) {
    // A name other than the first three, "VEC4" among them, counts as four floats an element. The
    // length of `values` should be a multiple of this, as the count below is a whole division: 12
    // floats as "VEC3" are 4 elements.
    const int size = type == "SCALAR" ? 1 : type == "VEC3" ? 3 : type == "MAT4" ? 16 : 4;
    // The offset must be read before the bytes are appended. It stays a multiple of 4, as glTF
    // needs for floats, because the elements written here are 4 or 8 bytes wide.
    accessors.push_back(fmt::format(
        R"({{"bufferView": 0, "byteOffset": {}, "componentType": 5126, "count": {}, "type": "{}"}})",
        buffer.size(), values.size() / size, type));
    buffer.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    return static_cast<int>(accessors.size()) - 1;
}

int GltfFile::vectors(std::span<const Vec3> values) {
    // Reads the vectors as one run of floats, which relies on `Vec3` being x, y and z with nothing
    // between.
    return floats({&values.data()->x, values.size() * 3}, "VEC3");
}

int GltfFile::indices(std::span<const std::uint32_t> values) {
    accessors.push_back(fmt::format(
        R"({{"bufferView": 0, "byteOffset": {}, "componentType": 5125, "count": {}, "type": "SCALAR"}})",
        buffer.size(), values.size()));
    buffer.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    return static_cast<int>(accessors.size()) - 1;
}

// One array of four is one element, so the count is the number of vertices, at 8 bytes each.
int GltfFile::joints(std::span<const std::array<std::uint16_t, 4>> values) {
    accessors.push_back(fmt::format(
        R"({{"bufferView": 0, "byteOffset": {}, "componentType": 5123, "count": {}, "type": "VEC4"}})",
        buffer.size(), values.size()));
    buffer.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    return static_cast<int>(accessors.size()) - 1;
}

// `members` goes in between two commas as it stands, so it must hold at least one member and no
// comma at its end. The single view covers the whole buffer, which is why accessor offsets count
// from the buffer's start.
std::string GltfFile::text(std::string_view members) const {
    return fmt::format(R"({{"asset": {{"version": "2.0"}}, {},
        "accessors": [{}],
        "bufferViews": [{{"buffer": 0, "byteLength": {}}}],
        "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}]}})",
                       members, fmt::join(accessors, ", "), buffer.size(), buffer.size(), base64(buffer));
}

// Needs at least one corner and a normal that is not zero. Corners that belong to other faces may
// be passed too, since only those farthest along the normal are kept.
void Solid::addFace(std::span<const Vec3> corners, Vec3 normal) {
    // At unit length the dot products are distances, so the tolerance below is a length whatever
    // normal came in.
    normal = glm::normalize(normal);
    float most = -1e9f;
    for (const Vec3& corner : corners)
        most = std::max(most, glm::dot(corner, normal));
    std::vector<Vec3> face;
    for (const Vec3& corner : corners)
        if (glm::dot(corner, normal) > most - 1e-4f)
            face.push_back(corner);
    // Round the middle, anticlockwise as seen from outside.
    Vec3 middle(0);
    for (const Vec3& corner : face)
        middle += corner / static_cast<float>(face.size());
    const Vec3 across = glm::normalize(face.front() - middle);
    // `across`, `up` and `normal` are right-handed, so angles grow anticlockwise for someone
    // looking at the face from outside.
    const Vec3 up = glm::cross(normal, across);
    const auto angle = [&](Vec3 corner) {
        return std::atan2(glm::dot(corner - middle, up), glm::dot(corner - middle, across));
    };
    std::sort(face.begin(), face.end(), [&](Vec3 a, Vec3 b) { return angle(a) < angle(b); });
    // Each face gets vertices of its own even where corners coincide, so that every vertex can
    // carry the flat normal of its face.
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (const Vec3& corner : face) {
        positions.push_back(corner);
        normals.push_back(normal);
    }
    // A fan from the first corner, which suits a convex face: four corners from 8 on give 8, 9, 10
    // and 8, 10, 11.
    for (std::uint32_t i = 1; i + 1 < face.size(); ++i)
        indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// `bevel` must lie between 0 and 0.5, both excluded: at either end corners fall together, and
// `addFace` finds no direction from a face's middle to its corner.
Solid bevelledBox(float bevel) {
    // Each face's corners, drawn in by the bevel along the other two axes.
    std::vector<Vec3> corners;
    const float inner = 0.5f - bevel;
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-0.5f, 0.5f})
            for (const float a : {-inner, inner})
                for (const float b : {-inner, inner}) {
                    Vec3 corner;
                    corner[axis] = side;
                    corner[(axis + 1) % 3] = a;
                    corner[(axis + 2) % 3] = b;
                    corners.push_back(corner);
                }
    Solid solid;
    // The 26 directions are 6 sides, 12 edges and 8 corners. With a bevel of 0.1, (1, 1, 1) picks
    // the triangle (0.5, 0.4, 0.4), (0.4, 0.5, 0.4), (0.4, 0.4, 0.5).
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                if (x || y || z)
                    solid.addFace(corners, Vec3(x, y, z));
    return solid;
}

Solid cylinder(int sides) {
    std::vector<Vec3> corners;
    for (int side = 0; side < sides; ++side) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(side) / static_cast<float>(sides);
        for (const float y : {-0.5f, 0.5f})
            corners.emplace_back(0.5f * std::cos(angle), y, 0.5f * std::sin(angle));
    }
    Solid solid;
    solid.addFace(corners, Vec3(0, 1, 0));
    solid.addFace(corners, Vec3(0, -1, 0));
    for (int side = 0; side < sides; ++side) {
        // Side faces look out half a step between corners: with 4 sides the corners stand at 0 and
        // 90 degrees, and the face between them looks along 45.
        const float angle =
            2 * std::numbers::pi_v<float> * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
        solid.addFace(corners, Vec3(std::cos(angle), 0, std::sin(angle)));
    }
    return solid;
}

// A bind pose taken the wrong way round or left unmirrored shifts the upper square.
std::string skinnedSquares() {
    GltfFile file;
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<float> weights;
    // The bone's number is also the height of its square's lower edge.
    for (const std::uint16_t bone : {0, 1}) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        const float low = bone, high = bone + 1.0f;
        positions.insert(positions.end(),
                         {{0.5f, low, 0}, {0.5f, high, 0}, {-0.5f, high, 0}, {-0.5f, low, 0}});
        for (const std::uint32_t corner : {0, 2, 1, 0, 3, 2})
            indices.push_back(first + corner);
        // The second bone is named last, with the first given no weight, so that only the weights choose.
        joints.insert(joints.end(), 4, {bone, static_cast<std::uint16_t>(1 - bone), 0, 0});
        for (int corner = 0; corner < 4; ++corner)
            weights.insert(weights.end(), {1, 0, 0, 0});
    }
    const int position = file.vectors(positions), index = file.indices(indices);
    const int joint = file.joints(joints), weight = file.floats(weights, "VEC4");
    // Written column by column, so the last four numbers are the translation. The tip stands at
    // (1, 1, 0), and its inverse takes that away again: (0.5, 1, 0) becomes (-0.5, 0, 0) beside
    // the bone and returns to its place in the bind pose.
    const std::array<float, 32> inverseBinds{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  0,  0, 1,
                                             1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    const int binds = file.floats(inverseBinds, "MAT4");
    // Bone numbers in the vertices count within the skin's "joints", not among the nodes: bone 0
    // is node 1, "root", and bone 1 is node 2, "tip".
    return file.text(fmt::format(R"("scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "rig", "children": [1, 3]}}, {{"name": "root", "children": [2]}},
                  {{"name": "tip", "translation": [1, 1, 0]}}, {{"name": "body", "mesh": 0, "skin": 0}}],
        "skins": [{{"joints": [1, 2], "inverseBindMatrices": {}}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": {}, "JOINTS_0": {}, "WEIGHTS_0": {}}},
                                     "indices": {}, "material": 0}}]}}],
        "materials": [{{"name": "Paint"}}])",
                                 binds, position, joint, weight, index));
}

} // namespace support
