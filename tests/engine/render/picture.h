#pragma once

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "support/stage.h"

#include <string>

namespace support {

/// A small offscreen window, a camera at the origin that looks along z, and flat shapes to put before it.
class Picture : public Stage {
protected:
    /// Portrait, so that no bars narrow the picture.
    static constexpr int width = 48;
    static constexpr int height = 64;
    static constexpr int middleX = width / 2;
    static constexpr int middleY = height / 2;

    Picture();

    /// A square of `size` facing the camera, centred at `at`, in one colour.
    static std::shared_ptr<engine::Mesh> square(float size = 1);
    engine::MeshRenderer& show(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               engine::Vec3 at, std::string name = "shape");
    static std::shared_ptr<engine::Material> colored(std::string_view shader, engine::Color color);

    /// Draws one frame and reads it back.
    engine::Bitmap drawn();
    /// Pixel colours as text, so that a failure shows what was there.
    static std::string at(const engine::Bitmap& picture, int x, int y);
    static std::string hex(engine::Color color);

    engine::Camera* camera = nullptr;
};

} // namespace support
