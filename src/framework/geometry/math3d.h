#pragma once

#include "engine/math/vector.h"

#include <cstdint>

struct Math3d {
    /// Zero for a vector too short to have a direction.
    static engine::Vec3 SetVectorLength(engine::Vec3 vector, float size) {
        return engine::normalized(vector) * size;
    }

    /// `lineVec` must have unit length. False, with a zero point, when the line is parallel to the plane.
    static bool LinePlaneIntersection(engine::Vec3& point, engine::Vec3 linePoint, engine::Vec3 lineVec,
                                      engine::Vec3 planeNormal, engine::Vec3 planePoint);
};

struct Geometry {
    /// Signed, and true for a normal of unit length.
    static float DistanceFromPointToPlane(engine::Vec3 planeNormal, engine::Vec3 planePos,
                                          engine::Vec3 pointPos) {
        return glm::dot(planeNormal, pointPos - planePos);
    }
};

struct Intersections {
    /// The ray must not be parallel to the plane.
    static engine::Vec3 GetRayPlaneIntersectionCoordinate(engine::Vec3 planePos, engine::Vec3 planeNormal,
                                                          engine::Vec3 rayStart, engine::Vec3 rayDir);
};

struct MathUtility {
    /// Wraps an index round a list, so that -1 is the last item. An empty list leaves the index as it is.
    static constexpr int ClampListIndex(int index, int listSize) {
        if (listSize == 0)
            return index;
        // Wide, so that neither the sum nor the remainder of the smallest int by -1 can overflow.
        const std::int64_t size = listSize;
        return static_cast<int>((index % size + size) % size);
    }
};
