/*
 * Turns a lens and the pose of a node into matrices, and converts between world points, screen
 * pixels and rays. Eye space is left-handed with z ahead: worldToEye undoes the node's turn and
 * place, projection takes the result to clip space, and worldToClip chains the two. The way back
 * does not invert the projection but rebuilds the eye-space point from halfSizeAt, so both ways
 * must agree on the lens. Running cameras are listed from onEnable to onDisable, and main searches
 * that list.
 */
#include "engine/render/camera.h"

#include "engine/assets/fields.h"
#include "engine/render/render.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"
#include "engine/render/running.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void Lens::describeLens(Fields& fields) {
    fields("orthographic", orthographic)("fieldOfView", fieldOfView)("orthographicSize", orthographicSize)(
        "nearClip", nearClip)("farClip", farClip);
}

Mat4 Lens::projection(float aspect) const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Mat4 worldToEye(const Node& eye) {
    const Mat4 eyeToWorld = glm::translate(Mat4(1), eye.position()) * glm::mat4_cast(eye.rotation());
    return glm::inverse(eyeToWorld);
}

Camera* Camera::main() {
    for (Camera* camera : Running<Camera>::all())
        if (camera->node().tag() == "MainCamera")
            return camera;
    return nullptr;
}

void Camera::describe(Fields& fields) {
    Component::describe(fields);
    describeLens(fields);
    fields("depth", depth)("clearFlags", clearFlags)("backgroundColor", backgroundColor)(
        "cullingMask", cullingMask)("targetTexture", targetTexture)("replacementShader", replacementShader)(
        "replacesByRenderType", replacesByRenderType);
}

IVec2 Camera::pixelSize() const {
    return targetTexture ? targetTexture->size() : render::screenSize();
}

float Camera::aspect() const {
    if (fixedAspect)
        return *fixedAspect;
    const IVec2 size = pixelSize();
    // A target with no height counts as square, which avoids a division by zero.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

Mat4 Camera::worldToClip() const {
    return projection(aspect()) * worldToEye(node());
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec4 clip = worldToClip() * Vec4(world, 1);
    const Vec3 eye = transformPoint(worldToEye(node()), world);
    // An orthographic projection leaves w at 1. In perspective w is the eye-space z: with a 90
    // degree view on 800 by 800 pixels, x 5 at depth 10 gives 0.5, which is pixel 600.
    const Vec2 normalised = orthographic ? Vec2(clip) : Vec2(clip) / clip.w;
    return {(normalised * 0.5f + 0.5f) * Vec2(pixelSize()), eye.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 normalised = Vec2(screen) / Vec2(pixelSize()) * 2.0f - 1.0f;
    const Vec3 eye = Vec3(normalised * halfSizeAt(screen.z), screen.z);
    return transformPoint(glm::inverse(worldToEye(node())), eye);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec3 start = screenToWorldPoint({screen, nearClip});
    if (orthographic)
        return {start, node().forward()};
    // Two points under the same pixel, one unit apart in depth, lie on one line of sight, so their
    // difference is its direction.
    return {start, normalized(screenToWorldPoint({screen, nearClip + 1}) - start)};
}

void Camera::setReplacementShader(std::shared_ptr<Shader> shader, std::string_view tag) {
    replacementShader = std::move(shader);
    // With another tag, or the empty default, the replacement applies whatever the render type.
    replacesByRenderType = tag == "RenderType";
}

void Camera::onEnable() {
    Running<Camera>::add(this);
}

void Camera::onDisable() {
    Running<Camera>::remove(this);
}

Vec2 Camera::halfSizeAt(float distance) const {
    if (orthographic)
        return {orthographicSize * aspect(), orthographicSize};
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * distance;
    return {halfHeight * aspect(), halfHeight};
}

} // namespace engine
