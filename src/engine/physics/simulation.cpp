#include "engine/physics/simulation.h"

#include "engine/core/guard.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/live.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

/// Bullet keeps a margin round a hull where it meets a round shape; this small, it hardly shows.
constexpr float hullMargin = 0.004f;
/// Bodies that touch at most this far apart touch.
constexpr float touchingDistance = 0.001f;
/// A collider without a body is ground, with no bounce.
constexpr float groundFriction = 0.6f;
/// Bodies slower than this, in metres and radians a second, fall asleep after a while.
constexpr float sleepingSpeed = 0.2f;

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

Quat fromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Where a node is and how it is turned, without its scale: what Bullet moves.
btTransform frameOf(const Node& node) {
    return btTransform(toBullet(node.rotation()), toBullet(node.position()));
}

Mat4 matrixOf(const btTransform& frame) {
    Mat4 matrix = glm::mat4_cast(fromBullet(frame.getRotation()));
    matrix[3] = Vec4(fromBullet(frame.getOrigin()), 1);
    return matrix;
}

bool nearlyEqual(const Mat4& a, const Mat4& b) {
    constexpr float tolerance = 1e-5f;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::abs(a[column][row] - b[column][row]) > tolerance * (1 + std::abs(a[column][row])))
                return false;
    return true;
}

bool isFlattened(const Mat4& matrix) {
    return std::abs(glm::determinant(glm::mat3(matrix))) < 1e-12f;
}

/// A hull as Bullet collides with it, moved by `-offset`.
std::unique_ptr<btCollisionShape> hullShape(const Hull& hull, Vec3 offset) {
    if (hull.points.empty())
        return nullptr;
    auto shape = std::make_unique<btConvexHullShape>();
    for (const Vec3& point : hull.points)
        shape->addPoint(toBullet(point - offset), false);
    shape->recalcLocalAabb();
    if (hull.rounding > 0) {
        shape->setMargin(hull.rounding);
    } else {
        // With its faces known, a hull meets another along a face at once, rather than at a rocking point,
        // and at its faces themselves: the margin then counts only against round shapes.
        shape->setMargin(hullMargin);
        shape->initializePolyhedralFeatures();
    }
    return shape;
}

/// Lets each pair of touching things share their friction and bounce evenly, rather than multiply them.
bool shareMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                    const btCollisionObjectWrapper* b, int, int) {
    const btCollisionObject& first = *a->getCollisionObject();
    const btCollisionObject& second = *b->getCollisionObject();
    point.m_combinedFriction = (first.getFriction() + second.getFriction()) / 2;
    point.m_combinedRestitution = (first.getRestitution() + second.getRestitution()) / 2;
    return true;
}

} // namespace

// Shared by the bodies below, which the component befriends, so it cannot be hidden in this file alone.
namespace bullet {

/// The Bullet form of some colliders. Its parts are destroyed after the shapes that refer to them.
struct BuiltShape {
    std::vector<std::unique_ptr<btCollisionShape>> pieces;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> whole;
};

/// The triangles of a mesh after `matrix` has moved them, turned back the right way out under a mirror.
BuiltShape meshShape(const CollisionMesh& mesh, const Mat4& matrix) {
    BuiltShape built;
    for (const Vec3& point : mesh.positions()) {
        const Vec3 moved = transformPoint(matrix, point);
        built.vertices.insert(built.vertices.end(), {moved.x, moved.y, moved.z});
    }
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    const auto corners = mesh.indices();
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        built.indices.insert(built.indices.end(),
                             {static_cast<int>(corners[i]), static_cast<int>(corners[i + (mirrored ? 2 : 1)]),
                              static_cast<int>(corners[i + (mirrored ? 1 : 2)])});
    if (built.indices.empty())
        return built;
    built.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(built.indices.size() / 3), built.indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(built.vertices.size() / 3), built.vertices.data(),
        3 * static_cast<int>(sizeof(float)));
    built.whole = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
    return built;
}

/// What a Bullet object stands for: one collider, or a body made of several.
class Occupant {
public:
    virtual ~Occupant() = default;
    /// The collider of a piece of the shape, by the number that a contact gives it.
    virtual Collider* pieceAt(int index) const = 0;
    /// The node of the body, if it is one.
    virtual Node* bodyNode() const { return nullptr; }
};

} // namespace bullet

namespace {

using bullet::BuiltShape;
using bullet::Occupant;

/// A collider that is part of no body. The game may still move it; it then jumps there.
class StaticCollider final : public Occupant {
public:
    StaticCollider(btDiscreteDynamicsWorld& world, Collider& collider) : world(world), collider(&collider) {
        object.setUserPointer(static_cast<Occupant*>(this));
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object.setFriction(groundFriction);
        object.setRestitution(0);
    }
    ~StaticCollider() override { leave(); }
    StaticCollider(const StaticCollider&) = delete;
    StaticCollider& operator=(const StaticCollider&) = delete;

    void refresh() {
        const Node& node = collider->node();
        const btTransform frame = frameOf(node);
        const Mat4 shape = glm::inverse(matrixOf(frame)) * node.worldMatrix();
        if (!built || version != collider->shapeVersion() || !nearlyEqual(shape, placement)) {
            rebuild(shape, frame);
        } else if (!(frame == object.getWorldTransform())) {
            object.setWorldTransform(frame);
            world.updateSingleAabb(&object);
        }
    }

    Collider* pieceAt(int) const override { return collider.get(); }

    bool seen = false;

private:
    void rebuild(const Mat4& shape, const btTransform& frame) {
        leave();
        built = true;
        version = collider->shapeVersion();
        placement = shape;
        if (isFlattened(shape))
            return;
        if (const auto mesh = collider->concaveMesh()) {
            parts = bullet::meshShape(*mesh, shape);
        } else {
            parts = BuiltShape();
            parts.whole = hullShape(collider->hull(shape), Vec3());
        }
        if (!parts.whole)
            return;
        object.setCollisionShape(parts.whole.get());
        object.setWorldTransform(frame);
        world.addCollisionObject(&object);
        inWorld = true;
    }

    void leave() {
        if (inWorld)
            world.removeCollisionObject(&object);
        inWorld = false;
    }

    btDiscreteDynamicsWorld& world;
    Ref<Collider> collider;
    btCollisionObject object;
    BuiltShape parts;
    int version = 0;
    Mat4 placement;
    bool built = false;
    bool inWorld = false;
};

} // namespace

/// A `Rigidbody` in the simulation, with the colliders that make its shape.
class MovingBody final : public bullet::Occupant {
public:
    MovingBody(btDiscreteDynamicsWorld& world, Rigidbody& owner) : world(world), owner(&owner) {}
    ~MovingBody() override { leave(); }
    MovingBody(const MovingBody&) = delete;
    MovingBody& operator=(const MovingBody&) = delete;

    /// Brings the body up to its component, its node and its colliders.
    void refresh(const std::vector<Collider*>& colliders) {
        const Node& node = owner->node();
        const btTransform frame = frameOf(node);
        const Mat4 toFrame = glm::inverse(matrixOf(frame));
        std::vector<Piece> wanted;
        wanted.reserve(colliders.size());
        for (Collider* collider : colliders)
            wanted.push_back({collider, collider->instanceId(), collider->shapeVersion(),
                              toFrame * collider->node().worldMatrix()});
        const bool moved = !body || node.poseVersion() != shownPose;
        const bool reshaped = !body || !samePieces(wanted) || owner->isKinematic() != builtKinematic ||
                              owner->mass != builtMass;
        if (reshaped)
            rebuild(std::move(wanted), moved ? frame : nodeFrame(body->getWorldTransform()));
        else if (moved && !builtKinematic)
            jumpTo(frame);
        if (builtKinematic)
            motion.setWorldTransform(frame * btTransform(btQuaternion::getIdentity(), toBullet(centre)));
    }

    /// What the component asked for since the last step.
    void push(Vec3 gravity) {
        Rigidbody& component = *owner;
        if (builtKinematic)
            return;
        body->setGravity(toBullet(component.useGravity ? gravity : Vec3()));
        body->setFriction(component.friction);
        body->setRestitution(component.bounciness);
        bool disturbed = !component.isSleeping() && body->getActivationState() == ISLAND_SLEEPING;
        if (component.linear != shownLinear)
            body->setLinearVelocity(toBullet(component.linear));
        if (component.angular != shownAngular)
            body->setAngularVelocity(toBullet(component.angular));
        disturbed = disturbed || component.linear != shownLinear || component.angular != shownAngular;
        auto& forces = component.forces;
        auto& torques = component.torques;
        const float mass = body->getMass();
        const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
        body->applyCentralForce(toBullet(forces[ForceMode::Force] + forces[ForceMode::Acceleration] * mass));
        body->applyCentralImpulse(
            toBullet(forces[ForceMode::Impulse] + forces[ForceMode::VelocityChange] * mass));
        body->applyTorque(toBullet(torques[ForceMode::Force]) +
                          inertia * toBullet(torques[ForceMode::Acceleration]));
        body->applyTorqueImpulse(toBullet(torques[ForceMode::Impulse]) +
                                 inertia * toBullet(torques[ForceMode::VelocityChange]));
        for (const auto* pushes : {&forces, &torques})
            for (const Vec3& push : pushes->byMode)
                disturbed = disturbed || push != Vec3();
        forces = torques = Rigidbody::Pushes();
        if (disturbed)
            body->activate(true);
    }

    /// After the step: drag, the limit on spin, and the new pose for the node and the component.
    void settle(float seconds) {
        Rigidbody& component = *owner;
        previous = last;
        last = body->getWorldTransform();
        if (builtKinematic)
            return;
        const Vec3 linear =
            fromBullet(body->getLinearVelocity()) * std::max(0.0f, 1 - component.drag * seconds);
        const Vec3 angular = clampLength(fromBullet(body->getAngularVelocity()) *
                                             std::max(0.0f, 1 - component.angularDrag * seconds),
                                         component.maxAngularVelocity);
        body->setLinearVelocity(toBullet(linear));
        body->setAngularVelocity(toBullet(angular));
        component.linear = shownLinear = linear;
        component.angular = shownAngular = angular;
        component.sleeping = body->getActivationState() == ISLAND_SLEEPING;
        show(last);
    }

    /// Between the pose before the last step and the last one.
    void showBetween(float share) {
        if (!owner || builtKinematic || owner->node().poseVersion() != shownPose)
            return;
        btTransform between;
        between.setOrigin(previous.getOrigin().lerp(last.getOrigin(), share));
        between.setRotation(previous.getRotation().slerp(last.getRotation(), share));
        show(between);
    }

    Collider* pieceAt(int index) const override {
        if (index < 0 || index >= static_cast<int>(children.size()))
            index = 0;
        return children.empty() ? nullptr : children[index].get();
    }

    Node* bodyNode() const override { return owner ? &owner->node() : nullptr; }

    bool seen = false;

private:
    struct Piece {
        Ref<Collider> collider;
        int id = 0;
        int version = 0;
        Mat4 placement; ///< In the body's frame.
    };

    bool samePieces(const std::vector<Piece>& wanted) const {
        return std::ranges::equal(wanted, pieces, [](const Piece& a, const Piece& b) {
            return a.id == b.id && a.version == b.version && nearlyEqual(a.placement, b.placement);
        });
    }

    /// The node's frame when the body is at `centreFrame`.
    btTransform nodeFrame(const btTransform& centreFrame) const {
        return centreFrame * btTransform(btQuaternion::getIdentity(), toBullet(-centre));
    }

    void rebuild(std::vector<Piece> wanted, const btTransform& frame) {
        const btVector3 linear = body ? body->getLinearVelocity() : toBullet(owner->linear);
        const btVector3 angular = body ? body->getAngularVelocity() : toBullet(owner->angular);
        leave();
        pieces = std::move(wanted);
        shape = bullet::BuiltShape();
        children.clear();

        // The body turns about the middle of its pieces' corners, each piece weighed by the box round it.
        std::vector<std::pair<Ref<Collider>, Hull>> hulls;
        Vec3 weighedSum;
        float weight = 0;
        for (const Piece& piece : pieces) {
            if (isFlattened(piece.placement))
                continue;
            Hull hull = piece.collider->hull(piece.placement);
            if (hull.points.empty())
                continue;
            Bounds around{hull.points.front(), Vec3()};
            Vec3 middle;
            for (const Vec3& point : hull.points) {
                around.encapsulate(point);
                middle += point;
            }
            const Vec3 size = around.size() + 2 * hull.rounding;
            const float volume = std::max(size.x * size.y * size.z, 1e-9f);
            weighedSum += middle / static_cast<float>(hull.points.size()) * volume;
            weight += volume;
            hulls.emplace_back(piece.collider, std::move(hull));
        }
        centre = weight > 0 ? weighedSum / weight : Vec3();
        auto compound = std::make_unique<btCompoundShape>();
        for (const auto& [collider, hull] : hulls)
            if (auto piece = hullShape(hull, centre)) {
                compound->addChildShape(btTransform::getIdentity(), piece.get());
                shape.pieces.push_back(std::move(piece));
                children.push_back(collider);
            }

        builtKinematic = owner->isKinematic();
        builtMass = owner->mass;
        const float mass = builtKinematic ? 0 : std::max(owner->mass, 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (children.empty()) {
            shape.whole = std::make_unique<btEmptyShape>();
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        } else {
            if (mass > 0)
                compound->calculateLocalInertia(mass, inertia);
            shape.whole = std::move(compound);
        }

        const btTransform start = frame * btTransform(btQuaternion::getIdentity(), toBullet(centre));
        motion.setWorldTransform(start);
        btRigidBody::btRigidBodyConstructionInfo info(mass, &motion, shape.whole.get(), inertia);
        info.m_startWorldTransform = start;
        body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(static_cast<bullet::Occupant*>(this));
        int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (builtKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        body->setCollisionFlags(flags);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setSleepingThresholds(sleepingSpeed, sleepingSpeed);
        if (!builtKinematic) {
            body->setLinearVelocity(linear);
            body->setAngularVelocity(angular);
            shownLinear = fromBullet(linear);
            shownAngular = fromBullet(angular);
        }
        guardAgainstTunnelling();
        world.addRigidBody(body.get());
        previous = last = start;
    }

    /// A small, fast body could pass through a thin wall between two steps; Bullet then sweeps a ball.
    void guardAgainstTunnelling() {
        btVector3 low, high;
        shape.whole->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const float smallest = std::min({size.x(), size.y(), size.z()}) / 2;
        if (smallest <= 0)
            return;
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(smallest / 2);
    }

    void jumpTo(const btTransform& frame) {
        const btTransform start = frame * btTransform(btQuaternion::getIdentity(), toBullet(centre));
        body->setWorldTransform(start);
        body->setInterpolationWorldTransform(start);
        motion.setWorldTransform(start);
        body->activate(true);
        previous = last = start;
        shownPose = owner->node().poseVersion();
    }

    void show(const btTransform& centreFrame) {
        Node& node = owner->node();
        const btTransform frame = nodeFrame(centreFrame);
        node.setPosition(fromBullet(frame.getOrigin()));
        node.setRotation(glm::normalize(fromBullet(frame.getRotation())));
        shownPose = node.poseVersion();
    }

    void leave() {
        if (body)
            world.removeRigidBody(body.get());
        body.reset();
    }

    btDiscreteDynamicsWorld& world;
    Ref<Rigidbody> owner;
    std::vector<Piece> pieces;
    std::vector<Ref<Collider>> children; ///< By their number in the compound shape.
    bullet::BuiltShape shape;
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;
    Vec3 centre; ///< Where it turns, in the node's frame.
    bool builtKinematic = false;
    float builtMass = 0;
    btTransform previous = btTransform::getIdentity();
    btTransform last = btTransform::getIdentity();
    std::uint32_t shownPose = 0;
    Vec3 shownLinear;
    Vec3 shownAngular;
};

namespace {

/// A touch that began in the last step, between two colliders.
struct Touch {
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Node> bodyOfA;
    Ref<Node> bodyOfB;
    Vec3 point;
    Vec3 normal; ///< From b towards a.
};

struct Simulation {
    Simulation() { gContactAddedCallback = shareMaterials; }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::map<int, std::unique_ptr<StaticCollider>> statics;
    std::map<int, std::unique_ptr<MovingBody>> bodies;
    std::set<std::pair<int, int>> touching;
};

std::unique_ptr<Simulation> current;

/// Brings the simulation up to the scene: bodies and colliders that came and went, moved or changed.
void catchUp(Simulation& sim) {
    for (auto& [id, entry] : sim.statics)
        entry->seen = false;
    for (auto& [id, entry] : sim.bodies)
        entry->seen = false;
    std::map<int, std::pair<Rigidbody*, std::vector<Collider*>>> shapes;
    for (Rigidbody* body : physics::liveBodies()) {
        if (!body)
            continue;
        auto& entry = sim.bodies[body->instanceId()];
        if (!entry)
            entry = std::make_unique<MovingBody>(sim.world, *body);
        entry->seen = true;
        shapes[body->instanceId()].first = body;
    }
    for (Collider* collider : physics::liveColliders()) {
        if (!collider || collider->isTrigger())
            continue;
        if (Rigidbody* body = physics::bodyOf(*collider)) {
            shapes[body->instanceId()].second.push_back(collider);
            continue;
        }
        auto& entry = sim.statics[collider->instanceId()];
        if (!entry)
            entry = std::make_unique<StaticCollider>(sim.world, *collider);
        entry->seen = true;
        entry->refresh();
    }
    std::erase_if(sim.statics, [](const auto& entry) { return !entry.second->seen; });
    std::erase_if(sim.bodies, [](const auto& entry) { return !entry.second->seen; });
    for (const auto& [id, shape] : shapes)
        if (shape.first)
            sim.bodies.at(id)->refresh(shape.second);
}

std::vector<Touch> touchesBegun(Simulation& sim) {
    std::set<std::pair<int, int>> now;
    std::vector<Touch> begun;
    for (int i = 0; i < sim.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *sim.dispatcher.getManifoldByIndexInternal(i);
        const auto* first = static_cast<const Occupant*>(manifold.getBody0()->getUserPointer());
        const auto* second = static_cast<const Occupant*>(manifold.getBody1()->getUserPointer());
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > touchingDistance)
                continue;
            Collider* a = first->pieceAt(point.m_index0);
            Collider* b = second->pieceAt(point.m_index1);
            if (!a || !b)
                continue;
            // Copied at once: `minmax` of two temporaries gives references that die with the statement.
            const std::pair<int, int> pair = std::minmax(a->instanceId(), b->instanceId());
            if (now.insert(pair).second && !sim.touching.contains(pair))
                begun.push_back({a, b, first->bodyNode(), second->bodyNode(),
                                 fromBullet(point.getPositionWorldOnB()),
                                 fromBullet(point.m_normalWorldOnB)});
        }
    }
    sim.touching = std::move(now);
    return begun;
}

/// Tells the listeners on a collider's node, and on its body's node, that it touched another.
void tell(const Ref<Collider>& self, const Ref<Node>& bodyNode, const Collision& collision) {
    if (!self)
        return;
    std::vector<Ref<Node>> nodes{&self->node()};
    if (bodyNode && bodyNode.get() != &self->node())
        nodes.push_back(bodyNode);
    for (const Ref<Node>& node : nodes) {
        if (!node)
            continue;
        std::vector<std::pair<Ref<Component>, CollisionListener*>> listeners;
        for (CollisionListener* listener : node->getAll<CollisionListener>())
            if (auto* component = dynamic_cast<Component*>(listener); component && component->isRunning())
                listeners.emplace_back(component, listener);
        for (const auto& [component, listener] : listeners)
            if (component && component->isRunning())
                guard(describe(*component), [&] { listener->onCollisionEnter(collision); });
    }
}

} // namespace

namespace physics::simulation {

void step(float seconds, Vec3 gravity) {
    if (!current && liveBodies().empty())
        return;
    if (!current)
        current = std::make_unique<Simulation>();
    Simulation& sim = *current;
    catchUp(sim);
    for (auto& [id, body] : sim.bodies)
        body->push(gravity);
    sim.world.stepSimulation(seconds, 0, seconds);
    for (auto& [id, body] : sim.bodies)
        body->settle(seconds);
    for (const Touch& touch : touchesBegun(sim)) {
        tell(touch.a, touch.bodyOfA, {touch.b, touch.point, touch.normal});
        tell(touch.b, touch.bodyOfB, {touch.a, touch.point, -touch.normal});
    }
}

void showBetweenSteps(float share) {
    if (current)
        for (auto& [id, body] : current->bodies)
            body->showBetween(share);
}

void reset() {
    current.reset();
}

} // namespace physics::simulation
} // namespace engine
