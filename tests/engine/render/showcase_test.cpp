/*
 * Builds a whole scene from JSON text and from resources made in memory, then checks it by single
 * pixels and by the state of its components. The fixture's constructor adds the models, pictures
 * and materials first, because the scene texts name them by path when a test calls build(). One
 * test simulates unseen and then draws the last frames; the other runs everything without drawing,
 * tries touches and rays, and draws only at the end. Some positions and angles stand both in the
 * scene texts and in the code, and the two have to agree.
 */
#include "gltf_file.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/resources/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

/// A small archery range that uses every service of the picture at once, at the game's own window size:
/// sky, sun and haze, scenery with planar shadows, a ring target, an animated model, a projected contact
/// shadow, a sprite, lines, a trail, particles, a falling body, a sound and an overlay with its controls.
class ShowcaseTest : public support::Stage {
protected:
    ShowcaseTest() {
        // Half of the 1080 x 1920 reference that the overlay is laid out for, so its lengths come
        // out halved on screen: 760 wide becomes 380 pixels. The fixed pixel places in the tests
        // rest on this size.
        host.device.windowSize = {540, 960};
        addShapes();
        addWindmill();
        addPictures();
        addLooks();
    }

    /// The shapes that the scenery is made of, as one model: "box", "cylinder" and "ground".
    void addShapes() {
        support::GltfFile file;
        std::string meshes, nodes;
        // Stores the solid's data in the file and adds a mesh entry that refers to it by the
        // numbers the file hands back. Doubled braces in the format text stand for single ones in
        // the JSON.
        const auto addMesh = [&](std::string_view name, const support::Solid& solid) {
            const int positions = file.vectors(solid.positions), normals = file.vectors(solid.normals);
            const int indices = file.indices(solid.indices);
            // The first mesh gets no comma before it, as JSON allows none at the start or end of a
            // list.
            const char* comma = meshes.empty() ? "" : ", ";
            meshes += fmt::format(
                R"({}{{"name": "{}", "primitives": [{{"attributes": {{"POSITION": {}, "NORMAL": {}}},
                                     "indices": {}}}]}})",
                comma, name, positions, normals, indices);
        };
        // The order of these calls sets the mesh numbers: box is 0, cylinder 1 and ground 2. The
        // nodes in the text below refer to those numbers, so a new mesh belongs at the end, with a
        // node of its own.
        addMesh("box", support::bevelledBox(0.06f));
        addMesh("cylinder", support::cylinder(48));
        support::Solid ground;
        // One unit on each side, centred at the origin and flat at height 0, so that the scene can
        // scale it: 800 in x and z makes a ground 800 units wide.
        const std::array<Vec3, 4> corners{Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f),
                                          Vec3(-0.5f, 0, 0.5f)};
        ground.addFace(corners, axis::up);
        addMesh("ground", ground);
        addResource("Models/Range/shapes.gltf", file.text(R"("scenes": [{"nodes": [0, 1, 2]}],
            "nodes": [{"name": "box", "mesh": 0}, {"name": "cylinder", "mesh": 1}, {"name": "ground", "mesh": 2}],
            "meshes": [)" + meshes + "]"));
    }

    /// A windmill whose hub turns once in four seconds, as its own clip "spin".
    void addWindmill() {
        support::GltfFile file;
        // One box serves all parts of the windmill. Mast and blades scale it on their own nodes,
        // while the hub stays unscaled, so that its turning does not distort the blades below it.
        const support::Solid box = support::bevelledBox(0.08f);
        const int positions = file.vectors(box.positions), normals = file.vectors(box.normals);
        const int indices = file.indices(box.indices);
        std::vector<float> times, turns;
        // Five keys, one second and a quarter turn apart. A first and a last key alone would
        // describe the same pose and so no turn; steps of 90 degrees leave no doubt about the way
        // round.
        for (int quarter = 0; quarter <= 4; ++quarter) {
            // A quaternion holds half the angle of its turn. For quarter 1 the turn is 90 degrees,
            // half is 45, and the key is (0, 0, 0.707, 0.707), in glTF's order x, y, z, w. Quarter
            // 4 gives (0, 0, 0, -1), the same pose as the start; its sign carries on from the key
            // before it.
            const float half = static_cast<float>(quarter) * std::numbers::pi_v<float> / 4;
            times.push_back(static_cast<float>(quarter));
            turns.insert(turns.end(), {0, 0, std::sin(half), std::cos(half)});
        }
        const int time = file.floats(times, "SCALAR"), turn = file.floats(turns, "VEC4");
        // Placeholders {0} to {2} appear in both meshes, which share the box and differ in
        // material. {3} and {4} are the times and turns of the clip; its channel targets node 1,
        // the hub, and the blades follow as its children.
        addResource("Models/Range/windmill.gltf",
                    file.text(fmt::format(R"("scenes": [{{"nodes": [0, 1]}}],
            "nodes": [
                {{"name": "mast", "mesh": 0, "translation": [0, 4, 0], "scale": [0.5, 8, 0.5]}},
                {{"name": "hub", "translation": [0, 8, -0.5], "children": [2, 3, 4, 5]}},
                {{"name": "blade0", "mesh": 1, "translation": [0, 1.8, 0], "scale": [0.7, 3.4, 0.12]}},
                {{"name": "blade1", "mesh": 1, "translation": [1.8, 0, 0], "scale": [3.4, 0.7, 0.12]}},
                {{"name": "blade2", "mesh": 1, "translation": [0, -1.8, 0], "scale": [0.7, 3.4, 0.12]}},
                {{"name": "blade3", "mesh": 1, "translation": [-1.8, 0, 0], "scale": [3.4, 0.7, 0.12]}}],
            "meshes": [
                {{"name": "post", "primitives": [{{"attributes": {{"POSITION": {0}, "NORMAL": {1}}}, "indices": {2}, "material": 0}}]}},
                {{"name": "sail", "primitives": [{{"attributes": {{"POSITION": {0}, "NORMAL": {1}}}, "indices": {2}, "material": 1}}]}}],
            "materials": [{{"pbrMetallicRoughness": {{"baseColorFactor": [0.55, 0.36, 0.22, 1]}}}},
                          {{"pbrMetallicRoughness": {{"baseColorFactor": [0.95, 0.93, 0.88, 1]}}}}],
            "animations": [{{"name": "spin", "samplers": [{{"input": {3}, "output": {4}}}],
                            "channels": [{{"sampler": 0, "target": {{"node": 1, "path": "rotation"}}}}]}}])",
                                          positions, normals, indices, time, turn)));
    }

    /// A rounded panel that slices, a pennant, and a soft round blot for the projector.
    void addPictures() {
        // Makes a white square picture whose alpha comes from alphaAt, called with the centre of
        // each pixel. Results are clamped to 0 to 1 before they become a byte, so a function may
        // return a plain distance in pixels: the edge then fades over about one pixel, and
        // everything further in is opaque.
        const auto shaped = [](int size, auto alphaAt) {
            Bitmap picture(size, size, Pixel{255, 255, 255, 0});
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    picture.at(x, y).a = static_cast<std::uint8_t>(
                        std::clamp(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f,
                                   1.0f) *
                        255);
            return picture;
        };
        // Corners of radius 24 in a picture of 64: the border keeps them whole.
        const Bitmap panel = shaped(64, [](float x, float y) {
            // Distance from an inner square that reaches 8 to each side of the centre; 8 + 24 = 32
            // brings the shape to the picture's edge. At the middle of the left edge, x 0.5 gives
            // dx 23.5 and alpha 1, so straight sides are opaque to the last pixel. In the corner,
            // dx and dy are both 23.5, the distance is 33.2, and alpha is 0.
            const float dx = std::max(std::abs(x - 32) - 8, 0.0f), dy = std::max(std::abs(y - 32) - 8, 0.0f);
            return 24.5f - std::hypot(dx, dy);
        });
        addResource("UI/Range/panel.png", panel.toPng());
        // A border of 28 is wider than the corner radius of 24, and leaves 64 - 2 * 28 = 8 pixels
        // in the middle to stretch.
        addResource("UI/Range/panel.sprite.json", R"({"border": [28, 28, 28, 28]})");
        // Alpha falls to 0 where the distance from the middle row equals x, so the shape starts as
        // a point at the left and reaches full height at x 32. The division needs x above 0, which
        // holds because the first pixel centre is at 0.5.
        Bitmap pennant =
            shaped(64, [](float x, float y) { return std::min(x, 32 - std::abs(y - 32) * 32 / x); });
        // Changes the colour alone; the alpha that forms the shape is kept.
        for (Pixel& pixel : pennant.pixels)
            pixel = Pixel{255, 120, 40, pixel.a};
        addResource("Range/pennant.png", pennant.toPng());
        // The pivot is the middle of the left edge, so the sprite's node marks where it meets the
        // pole. At 24 pixels per unit, the 64 pixels are about 2.7 units wide.
        addResource("Range/pennant.sprite.json", R"({"pivot": [0, 0.5], "pixelsPerUnit": 24})");
        // Alpha is 1 at the centre and 0 from a distance of 30 on. The outermost pixels, at 31.5
        // or more, are therefore fully clear.
        addResource("Range/blot.png",
                    shaped(64, [](float x, float y) { return 1 - std::hypot(x - 32, y - 32) / 30; }).toPng());
    }

    /// The materials, the sky among them; the planar shadows fall away from the sun.
    void addLooks() {
        // Two passes: the first draws the lit body, the second its planar shadow, blended and in a
        // queue of its own. The crate, sandbag and post materials below use this shader by its
        // path, "Range/LitShadowed".
        addResource("Shaders/Range/LitShadowed.shader.json", R"({"renderType": "Opaque",
            "values": {"_ShadowColor": "#1a140f70", "_ShadowFalloff": 6},
            "passes": [{"source": "plain", "defines": ["LIT", "SOLID"]},
                       {"source": "planar_shadow", "defines": ["_UpperGround", "_FadeByHeight"], "queue": 2600,
                        "blend": "Alpha", "oncePerPixel": true, "decal": true}]})");
        // Planar shadows take their direction from the material and not from the light in the
        // scene, so the sun's direction is worked out here and written into each material that
        // casts one. The fourth number is 0, as it is a direction and not a point.
        const Vec3 sun = fromEuler(sunAngles) * axis::forward;
        const std::string lightDir = fmt::format("[{}, {}, {}, 0]", sun.x, sun.y, sun.z);
        addResource("Materials/Range/sky.mat.json", R"({"shader": "Sky/Gradient", "values": {
            "_TopColor": "#2f7fd8", "_HorizonColor": "#d8ecf4", "_GroundColor": "#cdbb97", "_CloudCover": 0.5}})");
        addResource("Materials/Range/sand.mat.json",
                    R"({"shader": "Scenery/Lit", "values": {"_Color": "#e2c48e"}})");
        addResource("Materials/Range/mesa.mat.json",
                    R"({"shader": "Scenery/Lit", "values": {"_Color": "#d08a5a"}})");
        // The first entry spells out std::pair and so sets the type of the list; the entries after
        // it need only braces.
        for (const auto& [name, color] :
             {std::pair{"crate", "#b5773f"}, {"sandbag", "#cdb583"}, {"post", "#6d4a2e"}})
            addResource(
                fmt::format("Materials/Range/{}.mat.json", name),
                fmt::format(
                    R"({{"shader": "Range/LitShadowed", "values": {{"_Color": "{}", "_LightDir": {}}}}})",
                    color, lightDir));
        // The rings of the target get their shadow through a shader that takes the same two shadow
        // options as keywords of the material, where the shader above has them as fixed defines.
        for (const auto& [name, color] : {std::pair{"white", "#f5f3ea"},
                                          {"black", "#2a2a33"},
                                          {"blue", "#1f8fe8"},
                                          {"red", "#ee3124"},
                                          {"gold", "#ffd21f"}})
            addResource(
                fmt::format("Materials/Range/{}.mat.json", name),
                fmt::format(
                    R"({{"shader": "Unlit/SoftShadowPlanar", "keywords": ["_UpperGround", "_FadeByHeight"],
                                       "values": {{"_Color": "{}", "_LightDir": {}}}}})",
                    color, lightDir));
        // Its texture is the blot added by addPictures(); the "contactShadow" projector in the
        // scene uses this material.
        addResource("Materials/Range/blot.mat.json", R"({"shader": "KilnEffects/ShadowProjector",
            "values": {"_shadowfactor": 0.45}, "textures": {"_ShadowTex": "Range/blot"}})");
    }

    // Must equal the rotation of the "sun" node in the scene text, or the planar shadows would not
    // match the light.
    static constexpr Vec3 sunAngles{48, -32, 0};
    // Must equal the position of the "target" node in the scene text. The tests aim the arrow and
    // project screen points from it.
    static constexpr Vec3 targetCentre{0, 4.6f, 20};
};

/// The world: sky, sun, haze, ground, scenery and the target.
constexpr std::string_view range = R"({"name": "range", "children": [
    {"name": "eye", "tag": "MainCamera", "position": [0, 5, 0], "rotation": [3, 0, 0],
     "components": {"Camera": {"fieldOfView": 60, "farClip": 600}}},
    {"name": "sun", "rotation": [48, -32, 0],
     "components": {"Light": {"color": "#fff1d6", "intensity": 1.05}}},
    {"name": "environment", "components": {"Environment": {"sky": "Materials/Range/sky", "sun": "../sun",
        "ambientSky": "#a9c4e4", "ambientGround": "#9a8464", "fogColor": "#d8e6ee",
        "fogStart": 30, "fogEnd": 480, "fogLimit": 0.6}}},
    {"name": "ground", "scale": [800, 1, 800], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#ground", "material": "Materials/Range/sand"},
        "BoxCollider": {"center": [0, -0.5, 0], "size": [1, 1, 1]}}},
    {"name": "mesa1", "position": [-90, 12, 260], "scale": [110, 24, 40], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/mesa"}}},
    {"name": "mesa2", "position": [60, 18, 300], "scale": [80, 36, 50], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/mesa"}}},
    {"name": "mesa3", "position": [150, 9, 220], "scale": [90, 18, 30], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/mesa"}}},
    {"name": "mesa4", "position": [-200, 14, 330], "scale": [120, 28, 60], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/mesa"}}},
    {"name": "mesaTop", "position": [60, 40, 300], "scale": [50, 8, 34], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/mesa"}}},
    {"name": "crate1", "position": [-3.4, 1, 15], "rotation": [0, 20, 0], "scale": 2, "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/crate"}}},
    {"name": "crate2", "position": [-3.6, 2.75, 15.2], "rotation": [0, -10, 0], "scale": 1.5, "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/crate"}}},
    {"name": "sandbags", "position": [4.4, 0.6, 17], "rotation": [0, -15, 0], "scale": [3.4, 1.2, 1.4], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/sandbag"}}},
    {"name": "sandbags2", "position": [4.5, 1.6, 17.1], "rotation": [0, -12, 0], "scale": [2.6, 0.9, 1.2], "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/sandbag"}}},
    {"name": "target", "position": [0, 4.6, 20], "children": [
        {"name": "legLeft", "position": [-1, -2.4, 0.5], "rotation": [-12, 0, 12], "scale": [0.25, 5, 0.25], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/post"}}},
        {"name": "legRight", "position": [1, -2.4, 0.5], "rotation": [-12, 0, -12], "scale": [0.25, 5, 0.25], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/post"}}},
        {"name": "white", "rotation": [90, 0, 0], "scale": [3.6, 0.3, 3.6], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#cylinder", "material": "Materials/Range/white"},
            "CylinderCollider": {"direction": "Y"}}},
        {"name": "black", "position": [0, 0, -0.03], "rotation": [90, 0, 0], "scale": [2.88, 0.3, 2.88], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#cylinder", "material": "Materials/Range/black"}}},
        {"name": "blue", "position": [0, 0, -0.06], "rotation": [90, 0, 0], "scale": [2.16, 0.3, 2.16], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#cylinder", "material": "Materials/Range/blue"}}},
        {"name": "red", "position": [0, 0, -0.09], "rotation": [90, 0, 0], "scale": [1.44, 0.3, 1.44], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#cylinder", "material": "Materials/Range/red"}}},
        {"name": "gold", "position": [0, 0, -0.12], "rotation": [90, 0, 0], "scale": [0.72, 0.3, 0.72], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#cylinder", "material": "Materials/Range/gold"}}}]},
    {"name": "contactShadow", "position": [0, 6, 20.4], "rotation": [90, 0, 0], "components": {
        "Projector": {"orthographic": true, "orthographicSize": 2.2, "nearClip": 3.6, "farClip": 8,
                      "material": "Materials/Range/blot"}}},
    {"name": "windmill", "model": "Models/Range/windmill", "position": [-8, 0, 48], "rotation": [0, 20, 0],
     "components": {"Animation": {"clips": {"spin": {"wrap": "Loop"}}}}},
    {"name": "flagpole", "position": [6.5, 0, 30], "children": [
        {"name": "pole", "position": [0, 3.5, 0], "scale": [0.15, 7, 0.15], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/post"}}},
        {"name": "pennant", "position": [0.08, 6.2, 0], "components": {"SpriteRenderer": {"sprite": "Range/pennant"}}}]},
    {"name": "lanes", "components": {"LineRenderer": {"positions": [[-2.6, 0.05, 6], [-2.6, 0.05, 60]],
        "startWidth": 0.08, "endWidth": 0.08, "startColor": "#ffffffd0", "endColor": "#ffffff00"}}},
    {"name": "arrow", "position": [2.5, 5.4, 2], "children": [
        {"name": "shaft", "scale": [0.06, 0.06, 1.4], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/post"}}}],
     "components": {"TrailRenderer": {"time": 0.5, "minVertexDistance": 0.05, "startWidth": 0.1, "endWidth": 0,
        "startColor": "#ffffffe0", "endColor": "#ffffff00"}}},
    {"name": "sparks", "position": [-1.1, 5.3, 19.8], "components": {"ParticleSystem": {
        "duration": 2, "looping": true, "bursts": [{"time": 0, "count": 40}], "shape": "Hemisphere",
        "radius": 0.1, "lifetime": [0.8, 1.4], "speed": [2, 5], "gravity": 5, "drag": 1,
        "size": [0.1, 0.22], "sizeOverLife": [[0, 1], [1, 0.3]], "colors": ["#ffd040", "#ff8a20"],
        "alphaOverLife": [[0, 1], [0.7, 1], [1, 0]]}}},
    {"name": "crate3", "position": [2, 7, 14], "rotation": [20, 30, 10], "scale": 1.4, "components": {
        "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/crate"},
        "BoxCollider": {}, "Rigidbody": {"mass": 2}}},
    {"name": "wind", "components": {"AudioSource": {"clip": "Sound/INGAME_AMB_WEEKWIND", "loop": true,
        "playOnAwake": true, "volume": 0.6}}}
]})";

/// The interface over it: a score panel, a button and a clipped list, at the 1080 x 1920 reference.
constexpr std::string_view overlay = R"({"name": "hud", "components": {"Canvas": {}, "CanvasScaler": {}},
  "children": [
    {"name": "score", "components": {
        "RectTransform": {"anchors": "Top", "pivot": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [760, 190]},
        "Image": {"sprite": "UI/Range/panel", "color": "#22345a"}},
     "children": [
        {"name": "round", "components": {"RectTransform": {"anchors": "Fill", "anchoredPosition": [0, 34]},
            "Text": {"text": "ROUND 2 OF 5", "font": "Fonts/Lato-Bold", "fontSize": 44, "color": "#9fc2ff"}}},
        {"name": "points", "components": {"RectTransform": {"anchors": "Fill", "anchoredPosition": [0, -26]},
            "Text": {"text": "87 POINTS", "fontSize": 84, "outline": 6, "outlineColor": "#0e1830"}}}]},
    {"name": "shoot", "components": {
        "RectTransform": {"anchors": "BottomRight", "pivot": [1, 0], "anchoredPosition": [-60, 70], "sizeDelta": [340, 180]},
        "Image": {"sprite": "UI/Range/panel", "color": "#ff8a1e"}, "Button": {"pressedScale": 0.94}},
     "children": [{"name": "label", "components": {"RectTransform": {"anchors": "Fill"},
        "Text": {"text": "SHOOT", "fontSize": 72, "outline": 5, "outlineColor": "#8a3a00"}}}]},
    {"name": "board", "components": {
        "RectTransform": {"anchors": "BottomLeft", "pivot": [0, 0], "anchoredPosition": [60, 70], "sizeDelta": [440, 420]},
        "Image": {"sprite": "UI/Range/panel", "color": "#22345ae0"}},
     "children": [{"name": "list", "components": {
        "RectTransform": {"anchors": "Fill", "sizeDelta": [-40, -40]}, "RectMask": {}, "ScrollView": {"content": "rows"}},
      "children": [{"name": "rows", "components": {
        "RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "sizeDelta": [0, 900]}}, "children": [
        {"name": "row1", "components": {"RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [0, 100]},
            "Image": {"sprite": "UI/Range/panel", "color": "#ffffff24"}}, "children": [{"name": "name", "components": {
            "RectTransform": {"anchors": "Fill", "sizeDelta": [-40, 0]}, "Text": {"text": "1  Robin   96", "font": "Fonts/Lato-Bold", "fontSize": 46, "alignment": "Left"}}}]},
        {"name": "row2", "components": {"RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "anchoredPosition": [0, -120], "sizeDelta": [0, 100]},
            "Image": {"sprite": "UI/Range/panel", "color": "#ffffff24"}}, "children": [{"name": "name", "components": {
            "RectTransform": {"anchors": "Fill", "sizeDelta": [-40, 0]}, "Text": {"text": "2  You     87", "font": "Fonts/Lato-Bold", "fontSize": 46, "alignment": "Left", "color": "#ffd21f"}}}]},
        {"name": "row3", "components": {"RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "anchoredPosition": [0, -230], "sizeDelta": [0, 100]},
            "Image": {"sprite": "UI/Range/panel", "color": "#ffffff24"}}, "children": [{"name": "name", "components": {
            "RectTransform": {"anchors": "Fill", "sizeDelta": [-40, 0]}, "Text": {"text": "3  Marian  81", "font": "Fonts/Lato-Bold", "fontSize": 46, "alignment": "Left"}}}]},
        {"name": "row4", "components": {"RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "anchoredPosition": [0, -340], "sizeDelta": [0, 100]},
            "Image": {"sprite": "UI/Range/panel", "color": "#ffffff24"}}, "children": [{"name": "name", "components": {
            "RectTransform": {"anchors": "Fill", "sizeDelta": [-40, 0]}, "Text": {"text": "4  Tell    77", "font": "Fonts/Lato-Bold", "fontSize": 46, "alignment": "Left"}}}]}]}]}]}
  ]})";

/// What the range leaves out: a camera that draws into a texture, a board in the world that shows it, a
/// skinned model, scenery batched as it starts, and controls on a canvas before the eye.
constexpr std::string_view extras = R"({"name": "extras", "children": [
    {"name": "mirror", "position": [0, 5, 30], "rotation": [0, 180, 0], "components": {
        "Camera": {"depth": -1, "clearFlags": "Color", "backgroundColor": "#ff00ff", "targetTexture": "Range/mirror"}}},
    {"name": "board", "position": [0, 0, 25], "scale": 0.01, "components": {
        "Canvas": {"mode": "World"}, "RectTransform": {"anchoredPosition": [-6, 6], "sizeDelta": [400, 300]}},
     "children": [
        {"name": "view", "components": {"RectTransform": {"anchors": "Fill"}, "RawImage": {"texture": "Range/mirror"}}},
        {"name": "title", "components": {"RectTransform": {"anchors": "Fill"}, "Text": {"text": "LIVE", "fontSize": 60}}}]},
    {"name": "puppet", "model": "Models/Range/puppet", "position": [-2, 0, 25]},
    {"name": "yard", "components": {"StaticBatch": {}}, "children": [
        {"name": "a", "position": [-6, 0.5, 35], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/crate"}}},
        {"name": "b", "position": [-7.2, 0.5, 35], "components": {
            "MeshRenderer": {"mesh": "Models/Range/shapes#box", "material": "Materials/Range/crate"}}}]},
    {"name": "controls", "components": {"Canvas": {"mode": "Camera", "planeDistance": 1}, "CanvasScaler": {}},
     "children": [{"name": "pause", "components": {
        "RectTransform": {"anchors": "TopRight", "pivot": [1, 1], "anchoredPosition": [-40, -40], "sizeDelta": [200, 200]},
        "Image": {}, "Button": {}}}]}
]})";

TEST_F(ShowcaseTest, ArcheryRangeUsesEveryServiceAndLooksTheWayItShould) {
    Node& world = build(range);
    build(overlay);
    Node& arrow = *world.find("arrow");
    // A point to the left of and above the target's centre, and slightly before it. The arrow
    // starts at (2.5, 5.4, 2), so its flight crosses the view from right to left.
    const Vec3 launch = arrow.position(), hit = targetCentre + Vec3(-1.1f, 0.7f, -0.3f);
    arrow.setRotation(lookRotation(hit - launch));
    // The body falls and settles unseen; the arrow flies through the last frames, which are drawn.
    runSeconds(2);
    host.drawing = true;
    constexpr int flightFrames = 12;
    for (int frame = 1; frame <= flightFrames; ++frame) {
        // The last frame stops at 0.7 of the way, about z 14.4 before a target at z 20, so the
        // arrow is still in flight in the picture.
        arrow.setPosition(glm::mix(launch, hit, 0.7f * static_cast<float>(frame) / flightFrames));
        // A frame for each step lets the trail follow the arrow. A step is about one unit long,
        // well above the trail's minVertexDistance of 0.05, and twelve frames in a row leave a
        // line behind it.
        runFrames(1);
    }
    const Bitmap picture = render::lastFrame();
    // Writes the picture out for viewing by eye, if the environment variable names a folder; the
    // checks below do not depend on it.
    if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
        render::savePicture(std::string(folder) + "/showcase.png");

    // Compares the three colour channels, each within the slack, and leaves alpha out.
    const auto near = [&](IVec2 at, Pixel expected, int slack) {
        const Pixel seen = picture.at(at.x, at.y);
        return std::abs(seen.r - expected.r) <= slack && std::abs(seen.g - expected.g) <= slack &&
               std::abs(seen.b - expected.b) <= slack;
    };
    // Row 0 is at the bottom of the picture: 940 of 960 lies near the top edge, and 20 near the
    // lower one.
    const Pixel sky = picture.at(20, 940), ground = picture.at(270, 20);
    EXPECT_GT(sky.b, sky.r + 40) << "the top is blue sky";
    EXPECT_GT(ground.r, ground.b + 40) << "the bottom is sand";
    // The panel's place is halved from the reference: 30 pixels below the top, 95 high, and 380
    // wide about the middle. It covers columns 80 to 460 and rows 835 to 930, so this point is
    // just inside its left side, clear of the centred text.
    EXPECT_TRUE(near({90, 890}, Pixel{0x22, 0x34, 0x5a, 255}, 4)) << "the score panel";
    // The red disc has a radius of 1.44 / 2 = 0.72 and the gold one before it 0.36, so 0.55 to the
    // side of the centre lies on the red ring.
    const Vec3 onRed = Camera::main()->worldToScreenPoint(targetCentre + Vec3(0.55f, 0, -0.1f));
    const Pixel red = picture.at(static_cast<int>(onRed.x), static_cast<int>(onRed.y));
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 90) << "the target's red ring is saturated";

    const Node& crate = *world.find("crate3");
    // The ground's collider has its top at height 0, and the crate is 1.4 wide, so lying flat its
    // middle is at 0.7. A crate still falling or balanced on an edge would be higher.
    EXPECT_NEAR(crate.position().y, 0.7f, 0.05f) << "the crate came to rest on the ground";
    // Clip, sound and particles are all set to loop in the scene text, so they have to be running
    // still after the two seconds and the flight.
    EXPECT_TRUE(world.find("windmill")->get<Animation>()->isPlaying("spin"));
    EXPECT_TRUE(world.find("wind")->get<AudioSource>()->isPlaying());
    EXPECT_TRUE(world.find("sparks")->get<ParticleSystem>()->isPlaying());
}

TEST_F(ShowcaseTest, WithoutAPictureAllButTheDrawingRunsAndDrawsAfterwards) {
    // The fixture does not add these three files. They have to be in place before build(extras),
    // whose nodes name the target texture and the puppet by path.
    addResource("Range/mirror.target.json", R"({"width": 64, "height": 64})");
    addResource("Models/Range/puppet.gltf", support::skinnedSquares());
    addResource("Materials/Paint.mat.json", R"({"shader": "Unlit/Color", "values": {"_Color": "#00ff00"}})");
    Node& world = build(range);
    Node& hud = build(overlay);
    Node& more = build(extras);
    // The canvas is in camera mode but its text names no camera. The eye is in another tree, so
    // the link is made here, before any frame runs; touches on the pause button and its drawing
    // both go through that camera.
    more.find("controls")->require<Canvas>().worldCamera = world.find("eye")->get<Camera>();
    int clicks = 0;
    for (const char* button : {"shoot", "pause"}) {
        // "shoot" is found in the overlay and "pause" under the controls of the extras, so the
        // second lookup serves only names that the first does not find.
        Node* node = hud.find(button) ? hud.find(button) : more.find(std::string("controls/") + button);
        ASSERT_NE(node, nullptr) << button;
        // Both buttons add to one counter, held by reference; it has to live as long as taps may
        // still come.
        node->require<Button>().onClick.add([&clicks] { ++clicks; });
    }
    runSeconds(3);
    // Drawing has been off from the start of this test, and asking for a frame before there is one
    // throws.
    EXPECT_THROW(render::lastFrame(), std::logic_error) << "nothing was drawn";

    // Both the overlay and the canvas before the eye take touches; rays meet the scenery.
    const Vec2 onShoot{425, 80}, onPause{470, 890};
    EXPECT_EQ(EventSystem::raycast(onPause).front(), more.find("controls/pause"));
    tap(onShoot);
    tap(onPause);
    EXPECT_EQ(clicks, 2);
    const Camera& eye = *Camera::main();
    // The target's centre is projected to the screen and turned back into a ray, with the depth
    // dropped on the way. The white disc is the one part of the target with a collider, so the ray
    // reports it although the other rings lie before it.
    const auto hit = physics::raycast(eye.screenPointToRay(Vec2(eye.worldToScreenPoint(targetCentre))));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->node().name(), "white");
    // Bursts come every 2 seconds and particles live 0.8 to 1.4 seconds. Soon after second 3, the
    // longer-lived ones of the burst at second 2 are still there.
    EXPECT_FALSE(world.find("sparks")->get<ParticleSystem>()->particles().empty());
    EXPECT_NEAR(world.find("crate3")->position().y, 0.7f, 0.05f);

    // Everything made without a picture is drawn once there is one.
    host.drawing = true;
    runFrames(1);
    const Bitmap picture = render::lastFrame();
    const Pixel pause = picture.at(static_cast<int>(onPause.x), static_cast<int>(onPause.y));
    // The button's Image sets neither sprite nor colour and comes out white. The sum has to pass
    // 690, an average of 230 a channel, which the blue sky behind it would not reach.
    EXPECT_GT(pause.r + pause.g + pause.b, 3 * 230) << "the pause button is white";
    // Reads the pixel where the eye sees a world point, provided that the point is within the view
    // and nothing covers it.
    const auto seen = [&](Vec3 world) {
        const Vec3 point = eye.worldToScreenPoint(world);
        return picture.at(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    const Pixel puppet = seen({-2, 0.5f, 25});
    EXPECT_GT(puppet.g, puppet.r + 100) << "the skinned model is green";
    // The board is 400 x 300 at a scale of 0.01, so 4 x 3 units about (-6, 6). Height 7.2 is near
    // its upper edge at 7.5, above the title in the middle, where the mirror camera sees its own
    // background, #ff00ff: red and blue high, green near 0.
    const Pixel sky = seen({-6, 7.2f, 25});
    EXPECT_GT(sky.r + sky.b, 2 * 200) << "the board shows the mirror's sky, its background";
    EXPECT_LT(sky.g, 60);
}

} // namespace
