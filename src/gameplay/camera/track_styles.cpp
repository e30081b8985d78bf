#include "gameplay/camera/local_move_camera.h"
#include "gameplay/shooter/shoot_data.h"

namespace {

/// A flight that lands further than these may be followed from beside it, or along it.
constexpr float followHalfBeyondZ = 35;
constexpr float followBeyondZ = 55;

} // namespace

// Apart from the camera's motion, so that the choice can be weighed on its own.
std::vector<LocalMoveCamera::TrackMethod> LocalMoveCamera::candidateStyles(const ShootData& data,
                                                                           engine::Vec3 targetPos) {
    std::vector<TrackMethod> styles;
    // A miss or a burst fruit is watched from the bow.
    if (!data.isFriutHitted() && data.getHited()) {
        if (targetPos.z > followHalfBeyondZ)
            styles.push_back(TrackMethod::FollowHalf);
        if (targetPos.z > followBeyondZ)
            styles.push_back(TrackMethod::Follow);
    }
    styles.push_back(TrackMethod::Look);
    return styles;
}
