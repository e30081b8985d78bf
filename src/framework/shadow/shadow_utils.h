#pragma once

namespace engine {
struct Bounds;
class Camera;
} // namespace engine

/// Fits an orthographic light camera round what casts shadows. The camera moves, but does not turn.
struct ShadowUtils {
    static void SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera);

    /// Round all that the main camera can see.
    static void SetLightCamera(const engine::Camera& mainCamera, engine::Camera& lightCamera);
};
