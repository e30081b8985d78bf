#pragma once

// What takes part in rays and the simulation at this moment. Only the physics folder includes this.

#include "engine/core/object.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

namespace physics {

/// The colliders that are switched on and running, in the order in which they came on. A node that is
/// deleted outright tells its components nothing, so an entry may have died.
std::vector<Ref<Collider>>& liveColliders();
std::vector<Ref<Rigidbody>>& liveBodies();

/// The nearest running body on or above the collider's node, of which it is a part; null for none.
Rigidbody* bodyOf(const Collider& collider);

} // namespace physics
} // namespace engine
