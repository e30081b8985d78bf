/*
 * Keeps the scene's tree, in which an owner holds its children and components through unique
 * pointers and a hidden stage node owns the top ones. Activity and pose both follow from what is
 * above a node: `refreshActive` pushes activity down at once, while a pose is only marked stale
 * and worked out when read. Waking, disabling and retiring run component callbacks that may change
 * the tree, so those walks go over snapshots of `Ref`s and check again at each step. Whoever
 * adopts or detaches a node brings its activity up to date separately.
 */
#include "engine/scene/node.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// All nodes draw from one counter. Zero is skipped when it wraps, because it marks a pose that was
// never worked out.
std::uint32_t nextPoseVersion() {
    static std::uint32_t last = 0;
    if (++last == 0)
        ++last;
    return last;
}

// Zero counts as positive, so (-2, 0, 3) gives (-1, 1, 1) and a product of signs is never 0.
Vec3 signsOf(Vec3 scale) {
    return {scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, scale.z < 0 ? -1 : 1};
}

/// The turn as it looks through a mirror that flips the axes whose sign is negative. Mirroring twice gives
/// the turn back.
Quat mirrored(Quat turn, Vec3 mirror) {
    // For the mirror (-1, 1, 1), `flip` is -1: the x part keeps its sign while y and z change
    // theirs, so turns about x stay and those about y and z reverse.
    const float flip = mirror.x * mirror.y * mirror.z;
    return {turn.w, flip * mirror.x * turn.x, flip * mirror.y * turn.y, flip * mirror.z * turn.z};
}

/// A snapshot that tells which of the objects are gone by the time it is walked.
template <class T>
std::vector<Ref<T>> refsOf(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<Ref<T>> refs;
    refs.reserve(owned.size());
    for (const auto& object : owned)
        refs.emplace_back(object.get());
    return refs;
}

} // namespace

Node& Node::create(std::string name) {
    return World::current().place(std::make_unique<Node>(std::move(name)));
}

Node::Node(std::string name) : ownName(std::move(name)) {}

Node::~Node() {
    // The scene says goodbye through `destroyNow`; a tree deleted outright only leaves the frame.
    childNodes.clear();
    // The world may already be gone at shutdown. All components are forgotten before the first of
    // them is freed.
    if (World::exists())
        for (const auto& component : ownComponents)
            World::current().forget(*component);
    ownComponents.clear();
}

void Node::destroy(float seconds) {
    if (dying || destroying)
        return;
    if (!World::exists()) {
        destroyNow();
        return;
    }
    World& world = World::current();
    // `dying` stays unset during the delay, so a plain `destroy()` in the meantime still works.
    // The `Ref` then tests false when the time is up, and nothing happens.
    if (seconds > 0) {
        world.invoke(std::nullopt, {}, seconds, [node = Ref<Node>(this)] {
            if (node)
                node->destroy();
        });
        return;
    }
    dying = true;
    world.doom(*this);
}

void Node::destroyNow() {
    if (destroying)
        return;
    if (isStage)
        throw std::logic_error("the stage of the scene cannot be destroyed");
    if (!owner)
        throw std::logic_error(
            fmt::format("\"{}\" is the root of a tree in no scene; its holder destroys it", ownName));
    // Set before any callback runs: a nested `destroyNow` returns at once, and `refreshActive`
    // sees the node as switched off. The components hear of it while the node still has its place
    // in the tree.
    destroying = true;
    dying = true;
    refreshActive();
    if (World::exists()) {
        // Gathered for the whole tree first, because `forEach` must not run while callbacks change
        // the tree.
        std::vector<Ref<Component>> woken;
        forEach([&](Node& node) {
            for (const auto& component : node.ownComponents)
                if (!component->retired)
                    woken.emplace_back(component.get());
        });
        for (const Ref<Component>& component : woken)
            if (component && !component->retired) {
                // Marked before the call, so that a callback destroying a node further down does
                // not retire the same component twice.
                component->retired = true;
                component->dying = true;
                World::current().retire(*component);
            }
    }
    // Callbacks have run since the first check, and `leaveOwner` needs an owner.
    if (!owner)
        return;
    std::unique_ptr<Node> detached = leaveOwner();
    if (World::exists()) {
        // Dead to every `Ref` at once, but freed only when no callback can still be running inside it.
        detached->forEach([](Node& node) {
            node.expire();
            for (const auto& component : node.ownComponents)
                component->expire();
        });
        World::current().park(std::move(detached));
    }
}

void Node::keepAcrossScenes() {
    if (parent())
        log::warning("\"{}\" is kept across scenes only while it is at the top of the scene", path());
    keptAcrossScenes = true;
}

// `parent()` ends below the stage, so the stage's name never appears.
std::string Node::path() const {
    std::string joined = ownName;
    for (const Node* above = parent(); above; above = above->parent())
        joined.insert(0, above->ownName + '/');
    return joined;
}

void Node::setActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    refreshActive();
}

// Without an owner a node is never active, which keeps templates asleep. When the result is
// unchanged the walk stops, since activity below depends only on this result and on switches that
// have not moved.
void Node::refreshActive() {
    const bool should = activeSelf && !destroying && owner && owner->active;
    if (should == active)
        return;
    // Stored before the callbacks, so one that switches the node again starts from the true state.
    // The loops below then see `active` differ and leave the rest to that nested call.
    active = should;
    const auto components = refsOf(ownComponents);
    if (active) {
        World& world = World::current();
        for (const Ref<Component>& component : components)
            if (active && component && &component->node() == this)
                world.wake(*component);
    } else if (World::exists()) {
        World& world = World::current();
        for (const Ref<Component>& component : components)
            if (!active && component && &component->node() == this)
                world.disable(*component);
        // Routines end with their node's activity, whether or not their component is enabled.
        for (const Ref<Component>& component : components)
            if (!active && component)
                component->stopAllRoutines();
    }
    const auto below = refsOf(childNodes);
    // A child that a callback moved elsewhere was already refreshed by its `setParent`.
    for (const Ref<Node>& child : below)
        if (child && child->owner == this)
            child->refreshActive();
}

// Hides the stage from callers and from pose calculations. Code that needs the real link, as for
// activity and sibling order, reads `owner` instead.
Node* Node::parent() const {
    return owner && !owner->isStage ? owner : nullptr;
}

Node& Node::root() {
    Node* top = this;
    while (Node* above = top->parent())
        top = above;
    return *top;
}

void Node::setParent(Node* newParent, Keep keep) {
    Node& destination = newParent ? *newParent : World::current().stage();
    // `isWithin` includes the node itself, so it cannot become its own parent either. A cycle
    // would leave the branch owning itself, out of reach of the scene.
    if (destination.isWithin(*this))
        throw std::invalid_argument(fmt::format("\"{}\" cannot move under itself", path()));
    if (!owner)
        throw std::logic_error(
            fmt::format("\"{}\" is the root of a tree in no scene; its holder places it", ownName));
    // Read before the move, because afterwards the pose is worked out from the new parent.
    const Vec3 position = this->position();
    const Quat rotation = this->rotation();
    const Vec3 scale = worldScale();
    destination.adopt(leaveOwner());
    if (keep == Keep::WorldPose) {
        setPosition(position);
        setRotation(rotation);
        setWorldScale(scale);
    }
    // Comes after the pose is restored, so components that wake here find the node where it
    // belongs.
    refreshActive();
    const auto components = refsOf(ownComponents);
    for (const Ref<Component>& component : components)
        if (component && component->awoken && !component->retired) {
            Component& told = *component;
            // Caught one by one, so that a component that throws does not keep the others from
            // hearing.
            try {
                told.onParentChanged();
            } catch (...) {
                reportException(describe(told));
            }
        }
}

bool Node::isWithin(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->owner)
        if (node == &ancestor)
            return true;
    return false;
}

Node& Node::addChild(std::string name) {
    Node& child = adopt(std::make_unique<Node>(std::move(name)));
    child.refreshActive();
    return child;
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> snapshot;
    snapshot.reserve(childNodes.size());
    for (const auto& child : childNodes)
        snapshot.push_back(child.get());
    return snapshot;
}

int Node::siblingIndex() const {
    if (!owner)
        return 0;
    const auto& siblings = owner->childNodes;
    const auto self = std::ranges::find_if(siblings, [this](const auto& node) { return node.get() == this; });
    return static_cast<int>(self - siblings.begin());
}

// Clamping lets INT32_MAX mean the last place. Rotating keeps the others in order: in a b c d,
// moving a to 2 gives b c a d, and moving d to 1 gives a d b c.
void Node::setSiblingIndex(int index) {
    if (!owner)
        return;
    auto& siblings = owner->childNodes;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

// Empty pieces are skipped, so an empty path gives this node. Among siblings of the same name only
// the first is followed, even if the rest of the path exists only under another.
Node* Node::find(std::string_view path) const {
    const Node* node = this;
    for (const std::string& piece : split(path, '/')) {
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            node = node->parent();
        } else {
            const auto& below = node->childNodes;
            const auto found =
                std::ranges::find_if(below, [&](const auto& child) { return child->ownName == piece; });
            node = found == below.end() ? nullptr : found->get();
        }
        if (!node)
            return nullptr;
    }
    return const_cast<Node*>(node);
}

Component& Node::add(ComponentFactory factory) {
    std::unique_ptr<Component> made = factory ? factory() : nullptr;
    if (!made)
        throw std::invalid_argument(fmt::format("\"{}\" was given no component to add", path()));
    Component& component = *made;
    component.owner = this;
    component.makeAnother = factory;
    // In the list and with its owner set before it wakes, so its callbacks can already use the
    // node and find the component there.
    ownComponents.push_back(std::move(made));
    if (active)
        World::current().wake(component);
    return component;
}

void Node::throwMissing(const std::type_info& type) const {
    throw std::runtime_error(fmt::format("\"{}\" has no {}", path(), shortTypeName(type)));
}

// The pose

void Node::setLocalPosition(Vec3 position) {
    local.position = position;
    markPoseStale();
}

void Node::setLocalRotation(Quat rotation) {
    // Keeps rounding errors from building up when turns are multiplied again and again, as
    // `rotate` does.
    local.rotation = glm::normalize(rotation);
    markPoseStale();
}

void Node::setLocalScale(Vec3 scale) {
    local.scale = scale;
    markPoseStale();
}

void Node::setPosition(Vec3 position) {
    const Node* above = parent();
    setLocalPosition(above ? Vec3(glm::inverse(above->worldMatrix()) * Vec4(position, 1)) : position);
}

void Node::setRotation(Quat rotation) {
    const Node* above = parent();
    if (!above) {
        setLocalRotation(rotation);
        return;
    }
    // Undoes the formula in `refreshPose`: the parent's rotation is taken off first, then the
    // mirroring, which is its own inverse.
    const WorldPose& pose = above->worldPose();
    setLocalRotation(mirrored(glm::inverse(pose.rotation) * rotation, pose.mirror));
}

// Column lengths lose the sign, and the mirror puts it back: a top node scaled by (-2, 1, 1) has a
// first column of length 2 and gets -2.
Vec3 Node::worldScale() const {
    const WorldPose& pose = worldPose();
    const Mat4& matrix = pose.matrix;
    return pose.mirror *
           Vec3(glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2])));
}

// Under a parent scaled by 2, a wanted 6 becomes a local 3. An axis that the parent scales to 0
// keeps its local value, as nothing can be divided there.
void Node::setWorldScale(Vec3 scale) {
    const Node* above = parent();
    const Vec3 outer = above ? above->worldScale() : Vec3(1);
    Vec3 own = local.scale;
    for (int axis = 0; axis < 3; ++axis)
        if (outer[axis] != 0)
            own[axis] = scale[axis] / outer[axis];
    setLocalScale(own);
}

// Two flipped axes amount to a half turn, so only an odd number counts as mirrored.
bool Node::isMirrored() const {
    const Vec3 mirror = worldPose().mirror;
    return mirror.x * mirror.y * mirror.z < 0;
}

void Node::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 direction = worldPoint - position();
    // The length is squared, so the limit is a distance of about 0.000001.
    if (squaredLength(direction) < 1e-12f)
        return;
    setRotation(lookRotation(direction, worldUp));
}

void Node::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Quat turn = rotationAbout(worldAxis, degrees);
    const Vec3 from = position();
    const Quat facing = rotation();
    // The turn multiplies from the left and so acts about a world axis, unlike `rotate`, which
    // multiplies from the right.
    setPosition(worldPoint + turn * (from - worldPoint));
    setRotation(turn * facing);
}

Vec3 Node::toLocal(Vec3 worldPoint) const {
    return glm::inverse(worldMatrix()) * Vec4(worldPoint, 1);
}

// Fills the mutable cache from a const read. Asking the parent for its pose first refreshes any
// stale ancestors, up to the nearest fresh one.
void Node::refreshPose() const {
    const Mat4 own = composeMatrix(local.position, local.rotation, local.scale);
    const Vec3 signs = signsOf(local.scale);
    if (const Node* above = parent()) {
        const WorldPose& outer = above->worldPose();
        world.matrix = outer.matrix * own;
        world.rotation = glm::normalize(outer.rotation * mirrored(local.rotation, outer.mirror));
        world.mirror = outer.mirror * signs;
    } else {
        world.matrix = own;
        world.rotation = local.rotation;
        world.mirror = signs;
    }
    // A new number is drawn even if the matrix comes out the same, so equal versions mean an
    // unchanged matrix.
    world.version = nextPoseVersion();
    poseIsStale = false;
}

void Node::markPoseStale() {
    // What is below a stale node is stale as well, since a node's pose is worked out after its parent's.
    if (poseIsStale)
        return;
    poseIsStale = true;
    for (const auto& child : childNodes)
        child->markPoseStale();
}

Node& Node::adopt(std::unique_ptr<Node> node) {
    node->owner = this;
    // `markPoseStale` stops at a node already marked, so the mark is cleared first to make it
    // reach the children.
    node->poseIsStale = false;
    node->markPoseStale();
    return *childNodes.emplace_back(std::move(node));
}

// Needs an owner, which callers check. The result holds the only ownership, so dropping it frees
// the node.
std::unique_ptr<Node> Node::leaveOwner() {
    auto& siblings = owner->childNodes;
    const auto self = std::ranges::find_if(siblings, [this](const auto& node) { return node.get() == this; });
    // Moved out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> held = std::move(*self);
    siblings.erase(self);
    owner = nullptr;
    markPoseStale();
    return held;
}

} // namespace engine
