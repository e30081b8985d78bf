/*
 * Turns a glTF file into a tree of nodes with renderers, meshes, materials and animation clips.
 * `Model::load` has tinygltf parse the bytes, then a `Reader`, used once, walks the result: first
 * the nodes, then the meshes they show, then the clips. That order matters, because skins and
 * animation channels name nodes by index and need the finished `nodes` and `paths`. Meshes and
 * materials are kept by their glTF index, so nodes can share them. What can be asked for by name
 * is gathered in `parts`, which `Model::part` searches. Content that cannot be read ends the load
 * with an exception.
 */
#include "engine/render/resources/model.h"

#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"

#include <fmt/core.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

// glTF is right-handed; our space is its mirror image along x. Everything is mirrored once, here.

Vec3 mirrored(Vec3 value) {
    return {-value.x, value.y, value.z};
}

// A mirror along x reverses the sense of every turn but also flips the x part of its axis, so x
// stays and y and z change sign. A quarter turn about y, with w 0.707 and y 0.707, gets y -0.707;
// a turn about x stays as it is.
Quat mirrored(Quat turn) {
    return Quat(turn.w, turn.x, -turn.y, -turn.z);
}

Mat4 mirrored(const Mat4& matrix) {
    // The flip is its own inverse, so with one on each side the matrix takes mirrored points to
    // mirrored points, and products of such matrices still agree. A move by (3, 0, 0) becomes (-3,
    // 0, 0), while a plain scale is unchanged.
    const Mat4 flip = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return flip * matrix * flip;
}

/// A cubic-spline curve becomes this many linear keys between each two of its own.
constexpr int cubicSamplesPerKey = 8;

using Property = AnimationTrack::Property;

/// What a channel drives, and how its values come over into our space. Morph weights are not ours.
struct ChannelKind {
    std::string_view path;
    Property property;
    // Runs on finished keys, after any cubic sampling. It does no more than flip signs or clear w,
    // so the result is the same as if values and tangents had been converted first.
    Vec4 (*convert)(Vec4 value);
};

constexpr std::array channelKinds{
    ChannelKind{"translation", Property::Position, [](Vec4 v) { return Vec4(mirrored(Vec3(v)), 0); }},
    ChannelKind{"rotation", Property::Rotation, [](Vec4 v) { return Vec4(v.x, -v.y, -v.z, v.w); }},
    ChannelKind{"scale", Property::Scale, [](Vec4 v) { return Vec4(Vec3(v), 0); }},
};

/// The values of an accessor as floats, `components` to an element, whatever their stored type.
struct Values {
    std::vector<float> numbers;
    int components = 0;

    // Gives 0 while `components` is still 0, rather than dividing by it.
    std::size_t count() const { return components ? numbers.size() / components : 0; }
    // Missing components read as 0, so a three-part value has w = 0. Components past the fourth
    // are left out, which is why matrices are taken from `numbers` directly. The index is not
    // checked against `count`.
    Vec4 at(std::size_t index) const {
        Vec4 value(0);
        for (int i = 0; i < components && i < 4; ++i)
            value[i] = numbers[index * components + i];
        return value;
    }
};

class Reader {
public:
    // Both are held by reference and must outlive the reader.
    Reader(const tinygltf::Model& gltf, AssetFile& file) : gltf(gltf), file(file) {}

    std::shared_ptr<Model> read() {
        auto root = std::make_unique<Node>(lastPiece(file.path));
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (gltf.scenes.empty())
            throw std::runtime_error("it has no scene");
        // Both lists get their full size before the walk, because `addNode` holds a reference into
        // `paths` while it recurses. Nodes outside the chosen scene keep a null pointer here and
        // are skipped later.
        nodes.assign(gltf.nodes.size(), nullptr);
        paths.assign(gltf.nodes.size(), {});
        for (const int top : gltf.scenes.at(sceneIndex).nodes)
            addNode(top, *root);
        // A second pass, since a skin may name joints anywhere in the tree and they must exist
        // before a renderer can point to them.
        for (std::size_t index = 0; index < gltf.nodes.size(); ++index)
            if (nodes[index] && gltf.nodes[index].mesh >= 0)
                showMesh(gltf.nodes[index], *nodes[index]);
        addClips(*root);
        return std::make_shared<Model>(std::move(root), std::move(parts));
    }

private:
    static std::string lastPiece(const std::string& path) {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    void addNode(int index, Node& parent, const std::string& parentPath = {}) {
        const tinygltf::Node& source = gltf.nodes.at(index);
        Node& node = parent.addChild(source.name.empty() ? fmt::format("node{}", index) : source.name);
        nodes.at(index) = &node;
        // The root's own name is left out: a top node "Body" with a child "Arm" gives "Body" and
        // "Body/Arm". Animation tracks find their node by this path.
        const std::string& path = paths[index] =
            parentPath.empty() ? node.name() : parentPath + "/" + node.name();
        // A full matrix takes the place of the separate parts. It is mirrored first and split
        // afterwards; skew and perspective are computed by the split but not passed on.
        if (source.matrix.size() == 16) {
            const Mat4 matrix = mirrored(
                glm::make_mat4(std::vector<float>(source.matrix.begin(), source.matrix.end()).data()));
            Vec3 scale, translation, skew;
            Vec4 perspective;
            Quat rotation;
            glm::decompose(matrix, scale, rotation, translation, skew, perspective);
            node.setLocalPosition(translation);
            node.setLocalRotation(rotation);
            node.setLocalScale(scale);
        } else {
            if (source.translation.size() == 3)
                node.setLocalPosition(
                    mirrored(Vec3(source.translation[0], source.translation[1], source.translation[2])));
            // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
            if (source.rotation.size() == 4)
                node.setLocalRotation(mirrored(
                    Quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                         static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]))));
            // A scale has no sign to mirror, so it goes over unchanged.
            if (source.scale.size() == 3)
                node.setLocalScale(Vec3(source.scale[0], source.scale[1], source.scale[2]));
        }
        for (const int child : source.children)
            addNode(child, node, path);
    }

    /// Each animation becomes a clip, and the root an `Animation` with a state for each, the first its
    /// default.
    void addClips(Node& root) {
        if (gltf.animations.empty())
            return;
        auto& animation = root.add<Animation>();
        for (std::size_t index = 0; index < gltf.animations.size(); ++index) {
            const tinygltf::Animation& source = gltf.animations[index];
            auto clip = std::make_shared<AnimationClip>();
            clip->setName(source.name.empty() ? fmt::format("animation{}", index) : source.name);
            for (const tinygltf::AnimationChannel& channel : source.channels)
                if (std::optional<AnimationTrack> track = trackOf(source, channel, clip->name()))
                    clip->addTrack(std::move(*track));
            // The clip is listed among the parts under its name, so it can also be fetched without
            // the `Animation`.
            parts.emplace_back(clip->name(), clip);
            animation.addClip(clip);
            if (index == 0)
                animation.setDefaultClip(clip);
        }
    }

    std::optional<AnimationTrack> trackOf(const tinygltf::Animation& animation,
                                          const tinygltf::AnimationChannel& channel,
                                          const std::string& clipName) const {
        const auto kind =
            std::find_if(channelKinds.begin(), channelKinds.end(),
                         [&](const ChannelKind& each) { return each.path == channel.target_path; });
        // A channel for a property outside the table, without a target, or for a node outside the
        // scene is dropped quietly; the rest of the clip still loads.
        if (kind == channelKinds.end() || channel.target_node < 0 ||
            static_cast<std::size_t>(channel.target_node) >= nodes.size() || !nodes[channel.target_node])
            return std::nullopt;
        const tinygltf::AnimationSampler& sampler = animation.samplers.at(channel.sampler);
        const Values times = values(sampler.input);
        const Values outputs = values(sampler.output);
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        // A cubic key has three outputs, so 5 times need 15 values, and 5 otherwise. Surplus
        // values are allowed. The refusal of an empty time list is also what lets `addCubicKeys`
        // take `count - 1`.
        if (times.count() == 0 || outputs.count() < times.count() * (cubic ? 3 : 1))
            throw std::runtime_error(
                fmt::format("the animation \"{}\" has fewer values than times for \"{}\"", clipName,
                            nodes[channel.target_node]->name()));
        AnimationTrack track;
        track.path = paths.at(channel.target_node);
        track.property = kind->property;
        if (cubic)
            addCubicKeys(track, times, outputs);
        else
            addKeys(track, times, outputs, sampler.interpolation == "STEP");
        for (AnimationTrack::Key& key : track.keys)
            key.value = kind->convert(key.value);
        return track;
    }

    // Expects at least one output for each time, which `trackOf` has checked. Stepped keys are
    // stored without an easing.
    static void addKeys(AnimationTrack& track, const Values& times, const Values& outputs, bool stepped) {
        for (std::size_t i = 0; i < times.count(); ++i)
            track.keys.push_back(
                {times.at(i).x, outputs.at(i), stepped ? std::nullopt : std::optional(Easing::Linear)});
    }

    /// Samples the Hermite curve between each two keys; its values come as in-tangent, value, out-tangent.
    static void addCubicKeys(AnimationTrack& track, const Values& times, const Values& outputs) {
        const std::size_t count = times.count();
        const auto value = [&](std::size_t key) { return outputs.at(key * 3 + 1); };
        // Each span gives its start and seven points inside it; the end comes from the next span
        // or from the last key below. Three keys become 2 * 8 + 1 = 17.
        for (std::size_t key = 0; key + 1 < count; ++key) {
            const float start = times.at(key).x, span = times.at(key + 1).x - start;
            const Vec4 from = value(key), to = value(key + 1);
            // glTF gives tangents per second, so they are multiplied by the span to fit a curve
            // that runs from 0 to 1. The arriving one is the in-tangent of the next key: for key 0
            // that is output 3.
            const Vec4 leaving = outputs.at(key * 3 + 2) * span, arriving = outputs.at(key * 3 + 3) * span;
            for (int step = 0; step < cubicSamplesPerKey; ++step) {
                // At s = 0 the weights leave exactly `from`. At s = 0.5 the sum is half of `from`
                // and half of `to`, plus an eighth of `leaving` and minus an eighth of `arriving`.
                const float s = static_cast<float>(step) / cubicSamplesPerKey, s2 = s * s, s3 = s2 * s;
                Vec4 sampled = (2 * s3 - 3 * s2 + 1) * from + (s3 - 2 * s2 + s) * leaving +
                               (-2 * s3 + 3 * s2) * to + (s3 - s2) * arriving;
                // Blending the four parts of a quaternion changes its length, and a rotation needs
                // length 1.
                if (track.property == Property::Rotation)
                    sampled = glm::normalize(sampled);
                track.keys.push_back({start + s * span, sampled, Easing::Linear});
            }
        }
        // The loop stops short of the final key, so it is added here. With a single key, this is
        // the whole track.
        track.keys.push_back({times.at(count - 1).x, value(count - 1), Easing::Linear});
    }

    Values values(int accessorIndex) const {
        const tinygltf::Accessor& accessor = gltf.accessors.at(accessorIndex);
        Values result;
        result.components = tinygltf::GetNumComponentsInType(accessor.type);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        // An accessor that names no buffer view is refused too, as there are no bytes to read.
        if (result.components <= 0 || size <= 0 || accessor.bufferView < 0)
            throw std::runtime_error(fmt::format("accessor {} cannot be read", accessorIndex));
        const tinygltf::BufferView& view = gltf.bufferViews.at(accessor.bufferView);
        const tinygltf::Buffer& buffer = gltf.buffers.at(view.buffer);
        // A stride of 0 means the elements lie close together, so the step is the size of one
        // element: 12 bytes for three floats.
        const std::size_t stride =
            view.byteStride ? view.byteStride : static_cast<std::size_t>(size * result.components);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes, not a whole stride. Three elements of 12 bytes at
        // a stride of 32 need 2 * 32 + 12 = 76 bytes after the start. An empty accessor skips the
        // test, since `count - 1` would wrap round.
        if (accessor.count > 0 &&
            start + stride * (accessor.count - 1) + size * result.components > buffer.data.size())
            throw std::runtime_error(fmt::format("accessor {} reaches past its buffer", accessorIndex));
        result.numbers.reserve(accessor.count * result.components);
        for (std::size_t element = 0; element < accessor.count; ++element)
            for (int component = 0; component < result.components; ++component)
                result.numbers.push_back(number(&buffer.data[start + element * stride + component * size],
                                                accessor.componentType, accessor.normalized));
        return result;
    }

    static float number(const unsigned char* at, int type, bool normalized) {
        // `sample` serves for its type alone; its value is overwritten. The bytes are copied
        // because they need not be aligned for that type. Normalized integers are divided by the
        // largest value of their type, so a byte of 255 gives 1. A signed -128 would give about
        // -1.008 and is held at -1.
        const auto read = [&](auto sample, float most) {
            std::memcpy(&sample, at, sizeof(sample));
            return normalized ? std::max(static_cast<float>(sample) / most, -1.0f)
                              : static_cast<float>(sample);
        };
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return read(float{}, 1);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return read(std::uint8_t{}, 255);
        case TINYGLTF_COMPONENT_TYPE_BYTE: return read(std::int8_t{}, 127);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return read(std::uint16_t{}, 65535);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return read(std::int16_t{}, 32767);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return read(std::uint32_t{}, 4294967295.0f);
        default: throw std::runtime_error("a value of an unknown type");
        }
    }

    std::shared_ptr<Mesh> mesh(int index) {
        // Nodes that show the same glTF mesh share one `Mesh`, and its materials are kept beside
        // it for `showMesh`.
        if (const auto known = meshes.find(index); known != meshes.end())
            return known->second.first;
        const tinygltf::Mesh& source = gltf.meshes.at(index);
        auto made = std::make_shared<Mesh>();
        made->setName(source.name.empty() ? fmt::format("mesh{}", index) : source.name);
        std::vector<std::shared_ptr<Material>> materials;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            // A mode of -1 is one that was not set, and counts as triangles. Other kinds add
            // neither a submesh nor a material, so the two lists keep matching number for number.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
                continue;
            addPrimitive(*made, primitive);
            materials.push_back(material(primitive.material));
        }
        // An empty list already means that the mesh is one part, as `Mesh::submesh` has it.
        if (made->submeshes.size() == 1)
            made->submeshes.clear();
        made->recalculateBounds();
        parts.emplace_back(made->name(), made);
        return meshes.emplace(index, std::pair{made, materials}).first->second.first;
    }

    void addPrimitive(Mesh& mesh, const tinygltf::Primitive& primitive) {
        const auto attribute = [&](const char* name) -> std::optional<Values> {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end())
                return std::nullopt;
            return values(found->second);
        };
        const std::optional<Values> positions = attribute("POSITION");
        if (!positions)
            throw std::runtime_error("a primitive has no positions");
        // Primitives are joined into one mesh, so this one's vertices begin after those already
        // there. It must be taken before the positions are added, as the lists and indices below
        // rely on it.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const std::size_t count = positions->count();
        for (std::size_t i = 0; i < count; ++i)
            mesh.positions.push_back(mirrored(Vec3(positions->at(i))));
        // A list that one primitive has and another lacks is filled in, so that every list stays as long.
        const auto fill = [&](auto& list, const std::optional<Values>& from, auto convert, auto otherwise) {
            // As long as no primitive has brought this value, the list stays empty and costs
            // nothing.
            if (!from && list.empty())
                return;
            // Fills in for the earlier primitives that lacked the value. If the first has 4
            // vertices without normals and the second 3 with them, the list grows to 4 default
            // normals, then to 7. A list that is already in step does not change.
            list.resize(first, otherwise);
            for (std::size_t i = 0; i < count; ++i)
                list.push_back(from && i < from->count() ? convert(from->at(i)) : otherwise);
        };
        fill(
            mesh.normals, attribute("NORMAL"), [](Vec4 v) { return mirrored(Vec3(v)); }, axis::up);
        // glTF counts v down from the top of the picture and ours goes up from the bottom, so 0.25
        // becomes 0.75. The rows are turned over to match in `texture`.
        fill(
            mesh.uvs, attribute("TEXCOORD_0"), [](Vec4 v) { return Vec2(v.x, 1 - v.y); }, Vec2());
        fill(
            mesh.lightmapUvs, attribute("TEXCOORD_1"), [](Vec4 v) { return Vec2(v.x, 1 - v.y); }, Vec2());
        const std::optional<Values> colors = attribute("COLOR_0");
        fill(
            mesh.colors, colors,
            [&](Vec4 v) {
                // A colour of three parts would read as alpha 0 and vanish where alpha is used, so
                // it is made opaque.
                return Pixel::of(Color{v.x, v.y, v.z, colors->components == 4 ? v.w : 1.0f});
            },
            Pixel{255, 255, 255, 255});
        const std::optional<Values> joints = attribute("JOINTS_0");
        const std::optional<Values> weights = attribute("WEIGHTS_0");
        if (joints && weights) {
            mesh.boneWeights.resize(first);
            for (std::size_t i = 0; i < count; ++i) {
                BoneWeights bound;
                const Vec4 bones = joints->at(i);
                for (int j = 0; j < 4; ++j)
                    bound.bones[j] = static_cast<std::uint16_t>(bones[j]);
                const Vec4 share = weights->at(i);
                const float sum = share.x + share.y + share.z + share.w;
                // Scales the weights to add up to 1: (0.5, 0.25, 0, 0) becomes about (0.67, 0.33,
                // 0, 0). A vertex with no weight at all goes wholly to its first bone, which
                // avoids dividing by zero.
                bound.weights = sum > 0 ? share / sum : Vec4(1, 0, 0, 0);
                mesh.boneWeights.push_back(bound);
            }
        }

        const auto start = static_cast<std::uint32_t>(mesh.indices.size());
        std::vector<std::uint32_t> corners;
        // Without indices, the vertices are taken three by three in their stored order.
        if (primitive.indices >= 0)
            for (const float index : values(primitive.indices).numbers)
                corners.push_back(static_cast<std::uint32_t>(index));
        else
            for (std::uint32_t i = 0; i < count; ++i)
                corners.push_back(i);
        // The mirror turns glTF's anticlockwise triangles into our clockwise ones only if they are turned
        // round.
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            // Swapping the last two corners turns the triangle round. With `first` at 10, corners
            // 0, 1, 2 become 10, 12, 11. One or two corners left over at the end make no triangle.
            for (const std::size_t corner : {i, i + 2, i + 1}) {
                // Indices count within their own primitive, so the check comes before `first` is
                // added. Otherwise a bad index could land on a vertex of another primitive.
                if (corners[corner] >= count)
                    throw std::runtime_error("a triangle names a vertex that is not there");
                mesh.indices.push_back(first + corners[corner]);
            }
        }
        mesh.submeshes.push_back({start, static_cast<std::uint32_t>(mesh.indices.size()) - start});
    }

    std::shared_ptr<Material> material(int index) {
        // A primitive without a material gets a new plain one on each call, outside the cache.
        if (index < 0)
            return Material::withShader("Scenery/Lit");
        if (const auto known = materials.find(index); known != materials.end())
            return known->second;
        const tinygltf::Material& source = gltf.materials.at(index);
        // Content may give a material of the same name its own shader and values.
        std::shared_ptr<Material> made;
        // If this finds nothing, the material is built from the glTF values below. A nameless
        // material is never looked up.
        if (!source.name.empty())
            made = resources().load<Material>("Materials/" + source.name);
        if (!made) {
            const auto& pbr = source.pbrMetallicRoughness;
            // "BLEND" alone picks the transparent shader; any other alpha mode is drawn with the
            // lit one.
            const bool clear = source.alphaMode == "BLEND";
            made = Material::withShader(clear ? "Unlit/Transparent" : "Scenery/Lit");
            const auto& factor = pbr.baseColorFactor;
            made->setColor("_Color", Color{static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                           static_cast<float>(factor[2]), static_cast<float>(factor[3])});
            if (pbr.baseColorTexture.index >= 0)
                made->setTexture("_MainTex", texture(pbr.baseColorTexture.index));
            made->setName(source.name);
        }
        // Materials found in the content are remembered here as well, so each index is resolved
        // once per model.
        return materials.emplace(index, made).first->second;
    }

    std::shared_ptr<Texture> texture(int index) {
        const tinygltf::Texture& source = gltf.textures.at(index);
        const tinygltf::Image& image = gltf.images.at(source.source);
        // The copy below moves four bytes for each pixel, so other layouts are refused.
        if (image.image.empty() || image.component != 4 || image.bits != 8)
            throw std::runtime_error(fmt::format("its picture \"{}\" cannot be read", image.name));
        // The picture's rows go down from the top; ours go up from the bottom.
        Bitmap bitmap(image.width, image.height);
        const std::size_t row = static_cast<std::size_t>(image.width) * 4;
        // Row 0 of the source goes to the highest row of the bitmap: in a picture 4 high, rows 0
        // to 3 land in 3 to 0. Copying whole rows works because a `Pixel` is four bytes in the
        // order r, g, b, a.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&bitmap.at(0, image.height - 1 - y), &image.image[y * row], row);
        auto made = std::make_shared<Texture>(std::move(bitmap));
        made->filter = Texture::Filter::Mipmapped;
        made->wrap = Texture::Wrap::Repeat;
        return made;
    }

    void showMesh(const tinygltf::Node& source, Node& node) {
        const std::shared_ptr<Mesh> shape = mesh(source.mesh);
        const auto& chosen = meshes.at(source.mesh).second;
        // The mesh can be found under the name of each node that shows it, besides its own name.
        if (!node.name().empty())
            parts.emplace_back(node.name(), shape);
        // A skin is of no use to a mesh without bone weights, which is then shown as a rigid one.
        if (source.skin >= 0 && !shape->boneWeights.empty()) {
            auto& renderer = node.add<SkinnedMeshRenderer>();
            renderer.mesh = shape;
            renderer.materials = chosen;
            const tinygltf::Skin& skin = gltf.skins.at(source.skin);
            std::optional<Values> inverses;
            if (skin.inverseBindMatrices >= 0)
                inverses = values(skin.inverseBindMatrices);
            // Bones and bind poses are added in pairs and in the order of the skin's joints,
            // because the bone numbers stored in the vertices are places in this list.
            for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
                renderer.bones.emplace_back(nodes.at(skin.joints[joint]));
                Mat4 inverse(1);
                // A matrix takes 16 floats, so joint 2 starts at number 32. It is mirrored like
                // the vertices and nodes, or the bones would pull the mesh out of shape. A joint
                // without a matrix keeps the identity.
                if (inverses && joint < inverses->count())
                    inverse = mirrored(glm::make_mat4(&inverses->numbers[joint * 16]));
                renderer.bindPoses.push_back({inverse[0], inverse[1], inverse[2], inverse[3]});
            }
            return;
        }
        auto& renderer = node.add<MeshRenderer>();
        renderer.mesh = shape;
        renderer.materials = chosen;
    }

    const tinygltf::Model& gltf;
    AssetFile& file;
    // By glTF index. The nodes belong to the tree under the root; these pointers only look at
    // them.
    std::vector<Node*> nodes;
    std::vector<std::string> paths; ///< Of each node, from the model's root.
    std::map<int, std::pair<std::shared_ptr<Mesh>, std::vector<std::shared_ptr<Material>>>> meshes;
    std::map<int, std::shared_ptr<Material>> materials;
    Model::Parts parts;
};

} // namespace

std::shared_ptr<Model> Model::load(AssetFile& file) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string error, warning;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
    // The ending of the file name decides between the binary and the text form; the bytes are not
    // examined for it.
    const bool binary = file.fileName.ends_with(".glb");
    const bool read = binary ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes,
                                                           static_cast<unsigned>(file.bytes.size()))
                             : loader.LoadASCIIFromString(&gltf, &error, &warning, file.bytes.data(),
                                                          static_cast<unsigned>(file.bytes.size()), "");
    if (!read)
        throw std::runtime_error(error.empty() ? "it is not a glTF model" : error);
    return Reader(gltf, file).read();
}

std::shared_ptr<Asset> Model::part(std::string_view name, const std::type_info& kind) const {
    // The first match wins, in the order in which the reader added the parts. Asking for `Asset`
    // accepts any kind, while another type must be the exact type of the object, so a mesh and a
    // clip may share a name.
    for (const auto& [partName, asset] : parts)
        if (const Asset& part = *asset; partName == name && (kind == typeid(Asset) || typeid(part) == kind))
            return asset;
    return nullptr;
}

} // namespace engine
