/*
 * Puts shapes before a camera and reads drawn pixels back as text. The constructor sizes the
 * window and turns drawing on before it makes the camera; square() and colored() supply a mesh and
 * a material, show() puts them on a new node, and drawn() runs one frame and returns it. at() and
 * hex() write colours in the same format, so that their results can be compared as strings.
 */
#include "picture.h"

#include <fmt/core.h>

namespace support {

using namespace engine;

Picture::Picture() {
    host.device.windowSize = {width, height};
    host.drawing = true;
    Node& eye = Node::create("eye");
    eye.setTag("MainCamera");
    camera = &eye.add<Camera>();
    camera->clearFlags = ClearFlags::Color;
    camera->backgroundColor = colors::black;
    camera->fieldOfView = 60;
}

std::shared_ptr<Mesh> Picture::square(float size) {
    auto mesh = std::make_shared<Mesh>();
    // The corners lie half a side from the origin: size 4 gives -2 and 2, so the place passed to
    // show() is the middle of the square.
    const float half = size / 2;
    // Clockwise as seen from the camera, which looks along z.
    mesh->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->closeQuad();
    mesh->recalculateBounds();
    return mesh;
}

MeshRenderer& Picture::show(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at,
                            std::string name) {
    Node& node = Node::create(std::move(name));
    node.setPosition(at);
    auto& renderer = node.add<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<Material> Picture::colored(std::string_view shader, Color color) {
    auto material = Material::withShader(shader);
    material->setColor("_Color", color);
    return material;
}

Bitmap Picture::drawn() {
    runFrames(1);
    return render::lastFrame();
}

std::string Picture::at(const Bitmap& picture, int x, int y) {
    const Pixel& pixel = picture.at(x, y);
    return fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

std::string Picture::hex(Color color) {
    const Pixel pixel = Pixel::of(color);
    return fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

} // namespace support
