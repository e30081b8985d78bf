/*
 * Turns draw items and canvas batches into OpenGL calls, and holds the round counter and the
 * frustum test. Each draw picks the pass's program, sets the state that the pass asks for, feeds
 * uniforms and textures from the material and the item, and then issues the indices. The camera's
 * values go through one shared uniform buffer, so `setView` must come before the draws that rely
 * on it. Blending, culling, depth and stencil are set afresh for each pass, while the scissor and
 * the clip planes are switched off again after use.
 */
#include "engine/render/drawing.h"

#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

// The extensions' names, which the core header must come before.
#include <GLES2/gl2ext.h>

#include <array>

namespace engine::render {
namespace {

int round = 0;

void setBlend(Blend blend) {
    if (blend == Blend::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The alpha that is left behind matters only in a render texture: it keeps the share that is covered.
    switch (blend) {
    case Blend::Off: break;
    case Blend::Alpha:
        // Alpha gathers as new + old * (1 - new): a half over a half leaves 0.5 + 0.5 * 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case Blend::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // Added light covers nothing, so the alpha that is there stays; the same holds for the modes
    // below.
    case Blend::Additive: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    case Blend::AlphaAdditive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    // The fuller the pixel, the less is added, so it never passes 1: 0.5 onto 0.8 gives 0.5 * 0.2
    // + 0.8 = 0.9.
    case Blend::SoftAdditive: glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE); break;
    case Blend::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
}

void setCull(Cull cull, bool mirrored) {
    // Triangles go clockwise on the screen when seen from outside; a mirror turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (cull == Cull::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == Cull::Back ? GL_BACK : GL_FRONT);
}

// Passes on as many components as the input has floats; an input of size 0 keeps its value.
void setValue(const gl::Program::Input& input, Vec4 value) {
    switch (input.size) {
    case 1: glUniform1f(input.location, value.x); break;
    case 2: glUniform2f(input.location, value.x, value.y); break;
    case 3: glUniform3f(input.location, value.x, value.y, value.z); break;
    case 4: glUniform4f(input.location, value.x, value.y, value.z, value.w); break;
    default: break;
    }
}

/// Keeps drawing within the part of the viewport that `area` covers, with a pixel to spare round it for
/// rounding and for the samples of smoothed edges.
void scissorTo(const Rect& area) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const Vec2 origin(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]));
    const Vec2 size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    // Half of `area` plus a half is a share of the viewport. In one that starts at 0 and is 800
    // wide, a left edge of -0.5 gives 0.25 * 800 = 200, and 199 with the spare pixel.
    const Vec2 low =
        glm::clamp(glm::floor(origin + (area.min * 0.5f + 0.5f) * size) - 1.0f, origin, origin + size);
    // Never below `low`, so an area wholly beside the view gives a size of 0 instead of a negative
    // one, which glScissor refuses.
    const Vec2 high =
        glm::clamp(glm::ceil(origin + (area.max * 0.5f + 0.5f) * size) + 1.0f, low, origin + size);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x),
              static_cast<GLsizei>(high.y - low.y));
}

/// The clip planes of a program that cuts to its reach.
void switchVolumeFaces(bool on) {
    for (int face = 0; face < gl::Program::volumeFaces; ++face)
        (on ? glEnable : glDisable)(GL_CLIP_DISTANCE0_EXT + face);
}

} // namespace

int drawingRound() {
    return round;
}

void beginDrawingRound() {
    ++round;
}

// A point is in view when its clip x, y and z each lie between -w and w. Each plane is the row of
// w plus or minus another row, so its product with a point is negative just outside that side. The
// matrix is stored by columns, hence the transpose. The planes are not brought to unit length, as
// `overlaps` needs only the sign.
Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::overlaps(const Bounds& box) const {
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        // How far the box stretches along the normal from its centre. With a reach of 2, a centre
        // at -1.5 still touches the inner side (0.5), while one at -3 is wholly out (-1).
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0)
            return false;
    }
    // No single plane shuts the box out. Near an edge of the volume that can also be true of a box
    // outside it, so only false is certain.
    return true;
}

// Needs a current context, since the members create OpenGL objects.
Painter::Painter()
    : white(std::make_shared<Texture>(Bitmap(1, 1, Pixel{255, 255, 255, 255}))),
      halfGrey(std::make_shared<Texture>(Bitmap(1, 1, Pixel{128, 128, 128, 255}))) {
    // Only makes room; `setView` fills it.
    glBindBuffer(GL_UNIFORM_BUFFER, viewBuffer.name());
    glBufferData(GL_UNIFORM_BUFFER, sizeof(ViewBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::Program::viewBinding, viewBuffer.name());

    // The vertex array remembers the index buffer, and for each attribute the vertex buffer that
    // is bound at that moment. `drawCanvas` therefore only refills the two buffers and need not
    // describe the layout again.
    glBindVertexArray(canvasArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices.name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIndices.name());
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(Mesh::Position);
    glVertexAttribPointer(Mesh::Position, 3, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          at(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(Mesh::Uv);
    glVertexAttribPointer(Mesh::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          at(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(Mesh::VertexColor);
    // Normalized, so bytes from 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(Mesh::VertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex),
                          at(offsetof(CanvasVertex, color)));
    glBindVertexArray(0);
}

void Painter::setView(const ViewBlock& view) {
    glBindBuffer(GL_UNIFORM_BUFFER, viewBuffer.name());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(ViewBlock), &view);
}

// A clear obeys the write masks and the scissor: after a pass that turned depth writing off, the
// old depth would outlive it.
void Painter::resetState() {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void Painter::draw(const DrawItem& item) {
    draw(item, item.range);
}

void Painter::draw(const DrawItem& item, IndexRange range) {
    // The item's own texture counts as well as the material's, because `applyInputs` feeds either
    // to "_MainTex".
    const bool textured = item.mainTexture || item.material->texture("_MainTex");
    const gl::Program* program = item.pass->program(*item.material, textured);
    if (!program || range.count == 0)
        return;
    glUseProgram(program->name());
    applyState(*item.pass, item.mirrored);
    // Must follow `applyState`, which sets the depth test as the pass wants it.
    if (item.ignoreDepth)
        glDisable(GL_DEPTH_TEST);
    applyInputs(*program, item);
    if (item.viewArea)
        scissorTo(*item.viewArea);
    // On for this draw alone, because a program that writes no clip distances gives undefined
    // results while a plane is enabled.
    const bool cut = program->cutsToVolume();
    if (cut)
        switchVolumeFaces(true);
    const std::uintptr_t start = item.mesh->bind();
    // The offset counts in bytes and the range in indices: a range from index 6 starts 24 bytes
    // after the mesh's first index.
    const auto offset = reinterpret_cast<const void*>(start + range.first * sizeof(std::uint32_t));
    glDrawElements(item.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   offset);
    glBindVertexArray(0);
    if (cut)
        switchVolumeFaces(false);
    if (item.viewArea)
        glDisable(GL_SCISSOR_TEST);
    ++drawCalls;
    triangles += item.lines ? 0 : static_cast<int>(range.count / 3);
}

void Painter::drawCanvas(const CanvasBatch& batch, const Mat4& toWorld, bool depthTest) {
    if (batch.indices.empty())
        return;
    if (!canvasMaterial)
        canvasMaterial = Material::withShader("Sprites/Default");
    const Material* material = batch.material ? batch.material : canvasMaterial.get();
    if (!material->shader)
        return;
    DrawItem item;
    item.material = material;
    item.mainTexture = batch.texture;
    item.toWorld = toWorld;

    glBindVertexArray(canvasArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size_bytes()), batch.vertices.data(),
                 GL_STREAM_DRAW);
    // This buffer needs no bind of its own, as it belongs to the vertex array that is bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size_bytes()),
                 batch.indices.data(), GL_STREAM_DRAW);
    // The canvas array supplies no normals, so every vertex gets this constant one.
    glVertexAttrib4f(Mesh::Normal, 0, 0, -1, 0);
    if (batch.scissor) {
        glEnable(GL_SCISSOR_TEST);
        const Rect& box = *batch.scissor;
        // A box turned inside out gets a size of 0 and hides the batch, since glScissor refuses
        // negative sizes.
        glScissor(static_cast<GLint>(std::floor(box.min.x)), static_cast<GLint>(std::floor(box.min.y)),
                  static_cast<GLsizei>(std::ceil(std::max(box.width(), 0.0f))),
                  static_cast<GLsizei>(std::ceil(std::max(box.height(), 0.0f))));
    }
    const bool textured = batch.texture || material->texture("_MainTex");
    for (const ShaderPass& pass : material->shader->passes) {
        const gl::Program* program = pass.program(*material, textured);
        if (!program)
            continue;
        item.pass = &pass;
        glUseProgram(program->name());
        applyState(pass, false);
        // These overrule what `applyState` has just set, so they must come after it. A canvas
        // shows from both sides, and it writes no depth, so its batches can't hide one another.
        // With `depthTest` true, the pass's own choice stands.
        glDisable(GL_CULL_FACE);
        if (!depthTest)
            glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        applyInputs(*program, item);
        glBindVertexArray(canvasArray.name());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
        triangles += static_cast<int>(batch.indices.size() / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void Painter::applyState(const ShaderPass& pass, bool mirrored, bool forceBlendOff) {
    setBlend(forceBlendOff ? Blend::Off : pass.blend);
    setCull(pass.cull, mirrored);
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes too, so a later pass can draw on the very surface that an earlier one
        // laid down.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // A pass that doesn't say otherwise writes depth only when it doesn't blend.
    glDepthMask(pass.depthWrite.value_or(pass.blend == Blend::Off) ? GL_TRUE : GL_FALSE);
    if (pass.decal) {
        // Pulled towards the eye a little, so that it is not lost in the surface that it lies on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (pass.oncePerPixel) {
        // The first such pass on a pixel marks it, and no other draws there.
        glEnable(GL_STENCIL_TEST);
        // Draws only where the stencil is still 0 and then raises it to 1, so a second triangle on
        // that pixel fails. What the depth test hides leaves no mark. This counts on a stencil
        // that was cleared to 0.
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glStencilMask(0xff);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void Painter::applyInputs(const gl::Program& program, const DrawItem& item) {
    if (program.objectToWorld >= 0)
        glUniformMatrix4fv(program.objectToWorld, 1, GL_FALSE, glm::value_ptr(item.toWorld));
    if (program.normalToWorld >= 0) {
        // The inverse transpose keeps normals at right angles to a stretched surface: doubling x
        // halves a normal's x. It doesn't keep their length.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.toWorld)));
        glUniformMatrix3fv(program.normalToWorld, 1, GL_FALSE, glm::value_ptr(normals));
    }
    if (program.worldToVolume >= 0)
        glUniformMatrix4fv(program.worldToVolume, 1, GL_FALSE, glm::value_ptr(item.worldToVolume));
    if (program.lightmapScaleOffset >= 0) {
        const Vec4& lightmap = item.lightmapScaleOffset;
        glUniform4f(program.lightmapScaleOffset, lightmap.x, lightmap.y, lightmap.z, lightmap.w);
    }
    for (const gl::Program::Input& input : program.values)
        setValue(input, item.material->vector(input.name));
    // The index here is the unit that `findInputs` gave the sampler. The item's texture goes
    // before the material's, and the fallback serves when neither has one.
    for (std::size_t unit = 0; unit < program.samplers.size(); ++unit) {
        const std::string& name = program.samplers[unit].name;
        const Texture* texture = item.material->texture(name).get();
        if (name == "_MainTex" && item.mainTexture)
            texture = item.mainTexture;
        const bool isLightmap = name == "_Lightmap";
        if (isLightmap && item.lightmap)
            texture = item.lightmap;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        (texture ? *texture : fallback(name)).bind(!isLightmap);
    }
    // Leaves unit 0 active, so that a later bind that names no unit lands there.
    glActiveTexture(GL_TEXTURE0);
}

const Texture& Painter::fallback(std::string_view samplerName) const {
    // Lightmaps are stored halved, so a missing one is grey: it leaves the colour as it is.
    return samplerName == "_Lightmap" ? *halfGrey : *white;
}

} // namespace engine::render
