#pragma once

#include "engine/math/curve.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

namespace engine {

/// A band through points in the world that always faces the camera. Its u runs from start to end.
class RibbonRenderer : public Renderer {
public:
    void describe(Fields& fields) override;

    Bounds bounds() const override;
    Geometry geometry(const Node& eye) override;
    std::string_view defaultShader() const override { return "Lines/Colored_Blended"; }

    Color startColor;
    Color endColor;
    float startWidth = 1;
    float endWidth = 1;
    /// Over the length from 0 to 1, times the width between `startWidth` and `endWidth`. Empty stands for 1.
    Curve widthCurve;

protected:
    /// From start to end.
    virtual std::vector<Vec3> worldPoints() const = 0;

private:
    float widthAt(float along) const;

    Mesh band{Mesh::Use::Changing};
};

/// A ribbon through given points.
class LineRenderer final : public RibbonRenderer {
public:
    void describe(Fields& fields) override;

    std::vector<Vec3> positions;
    bool useWorldSpace = true;

private:
    std::vector<Vec3> worldPoints() const override;
};

} // namespace engine
