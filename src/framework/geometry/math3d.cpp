#include "framework/geometry/math3d.h"

bool Math3d::LinePlaneIntersection(engine::Vec3& point, engine::Vec3 linePoint, engine::Vec3 lineVec,
                                   engine::Vec3 planeNormal, engine::Vec3 planePoint) {
    const float numerator = glm::dot(planeNormal, planePoint - linePoint);
    const float denominator = glm::dot(lineVec, planeNormal);
    if (denominator == 0) {
        point = {};
        return false;
    }
    // The direction is made a unit first, so the point is exact only for a line of unit direction.
    point = linePoint + SetVectorLength(lineVec, numerator / denominator);
    return true;
}

engine::Vec3 Intersections::GetRayPlaneIntersectionCoordinate(engine::Vec3 planePos, engine::Vec3 planeNormal,
                                                              engine::Vec3 rayStart, engine::Vec3 rayDir) {
    return rayStart + rayDir * (glm::dot(planeNormal, planePos - rayStart) / glm::dot(planeNormal, rayDir));
}
