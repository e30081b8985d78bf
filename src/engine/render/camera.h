#pragma once

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"

#include <optional>

namespace engine {

class Material;
class RenderTexture;
class Shader;

/// What a camera wipes before it draws. Without a sky material, `Sky` is the same as `Color`.
enum class ClearFlags { Sky, Color, Depth, Nothing };

/// The shape of what a camera or a projector takes in.
struct Lens {
    bool orthographic = false;
    float fieldOfView = 60;     ///< Degrees from bottom to top.
    float orthographicSize = 5; ///< Half the height.
    float nearClip = 0.3f;
    float farClip = 1000;

    void describeLens(Fields& fields);
    /// From the space of the lens to the cube from -1 to 1.
    Mat4 projection(float aspect) const;
};

/// Lines in the world that are drawn once, when a camera has drawn all else.
struct ImmediateLines {
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
        bool depthTest = false;
    };

    void add(Vec3 from, Vec3 to, Color color) { lines.push_back({from, to, color}); }

    std::shared_ptr<Material> material; ///< "Lines/Colored_Blended" when null.
    std::vector<Line> lines;
};

/// Draws the scene as its node sees it, looking along z. The node's scale does not count.
class Camera final : public Component, public Lens {
public:
    /// The first running camera whose node is tagged "MainCamera", or null.
    static Camera* main();

    void describe(Fields& fields) override;

    /// Of its texture, or of the screen.
    IVec2 pixelSize() const;
    /// Width over height: that of `pixelSize` until it is set.
    float aspect() const;
    void setAspect(float value) { fixedAspect = value; }

    Mat4 worldToClip() const;

    /// A screen point is in pixels from the bottom left, and its z is the distance ahead of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// Starts on the near plane.
    Ray screenPointToRay(Vec2 screen) const;

    /// Draws everything with `shader`. Given the tag "RenderType", it draws only what has a shader of the
    /// same render type.
    void setReplacementShader(std::shared_ptr<Shader> shader, std::string_view tag = {});

    /// Cameras draw from the lowest depth up; those with a texture come before those without.
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor = colors::black;
    LayerMask cullingMask;
    std::shared_ptr<RenderTexture> targetTexture;
    std::shared_ptr<Shader> replacementShader;
    bool replacesByRenderType = false;

    /// Each time it has drawn. A handler must not destroy anything at once.
    Event<ImmediateLines&> afterRender;

private:
    void onEnable() override;
    void onDisable() override;

    /// Half the width and height of the view at a distance.
    Vec2 halfSizeAt(float distance) const;

    std::optional<float> fixedAspect;
};

/// From the world into the space of a node, leaving out its scale.
Mat4 worldToEye(const Node& eye);

} // namespace engine
