#pragma once

#include "engine/math/vector.h"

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
    /// Wraps an index round a list, so that -1 is the last item.
    static constexpr int ClampListIndex(int index, int listSize) {
        if (listSize == 0)
            return index;
        return listSize == -1 ? 0 : (index % listSize + listSize) % listSize;
    }
};
