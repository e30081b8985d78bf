/*
 * Exercises nodes through their public calls: world poses under mirrored and moving parents, path
 * lookup, sibling order, components and delayed calls, and finally layers. The pose tests set
 * local or world values on a small tree and read them back in the other space. The tests of
 * delayed calls depend on frames being run, because the calls are made by the engine's passes.
 */
#include "engine/scene/node.h"

#include "engine/scene/world.h"
#include "support/stage.h"

#include <glm/gtc/quaternion.hpp>

using engine::Keep;
using engine::Node;
using engine::Vec3;
using testing::ElementsAre;

namespace {

// Compares by distance, so the three coordinates share one tolerance. The coordinates are printed
// because a failure is reported at this line and not at the caller's.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

class NodeTest : public support::Stage {};

TEST_F(NodeTest, AMirroredParentMirrorsTheTurnSoForwardIsWhereZPoints) {
    Node& mirror = Node::create("Mirror");
    mirror.setLocalScale({-1, 1, 1});
    Node& arm = mirror.addChild("Arm");
    arm.setLocalPosition({1, 0, 2});
    arm.setLocalEulerAngles({0, 30, 0});

    // Columns 2 and 1 of the world matrix are where the local z and y axes end up; normalizing
    // removes the scale. They serve as an independent measure for forward() and up().
    const Vec3 zAxis = glm::normalize(Vec3(arm.worldMatrix()[2]));
    const Vec3 yAxis = glm::normalize(Vec3(arm.worldMatrix()[1]));
    expectNear(arm.forward(), zAxis);
    expectNear(arm.up(), yAxis);
    // A turn of 30 degrees alone would give (0.5, 0, 0.87); the parent's scale of -1 negates x.
    // The same mirror turns 30 into -30, read as 330.
    expectNear(arm.forward(), {-0.5f, 0, std::sqrt(3.0f) / 2});
    EXPECT_NEAR(arm.eulerAngles().y, 330, 1e-3f) << "a turn to the right shows as a turn to the left";
    EXPECT_TRUE(arm.isMirrored());
    expectNear(arm.worldScale(), {-1, 1, 1});

    expectNear(arm.position(), {-1, 0, 2});
    expectNear(arm.toLocal(arm.position() + zAxis), {0, 0, 1});
    expectNear(arm.toLocal(arm.toWorld({3, -2, 5})), {3, -2, 5});

    // The rotation is given in world space, so the mirrored parent has to be allowed for when it
    // is stored, or the arm would look the other way along x.
    const engine::Quat aim = engine::fromEuler({10, 50, 0});
    arm.setRotation(aim);
    expectNear(arm.forward(), aim * engine::axis::forward);
    expectNear(arm.up(), aim * engine::axis::up);

    const std::uint32_t before = arm.poseVersion();
    // With no parent left, the mirroring can only come from the node's own scale. The version
    // changes even though position, direction and scale stay as they were.
    arm.setParent(nullptr, Keep::WorldPose);
    EXPECT_NE(arm.poseVersion(), before);
    EXPECT_NE(arm.poseVersion(), 0u);
    expectNear(arm.position(), {-1, 0, 2});
    expectNear(arm.forward(), aim * engine::axis::forward);
    expectNear(arm.worldScale(), {-1, 1, 1}); // It keeps looking mirrored.
}

TEST_F(NodeTest, APoseVersionChangesWhenAnyParentMoves) {
    Node& top = Node::create("Top");
    // The leaf sits two levels below the node that moves, so the change has to pass through a node
    // that was not touched itself.
    Node& leaf = top.addChild("Mid").addChild("Leaf");
    const std::uint32_t first = leaf.poseVersion();
    EXPECT_EQ(leaf.poseVersion(), first) << "reading again changes nothing";
    top.setLocalPosition({0, 1, 0});
    EXPECT_NE(leaf.poseVersion(), first);
    expectNear(leaf.position(), {0, 1, 0});
}

TEST_F(NodeTest, LookAtAndRotateAroundTurnInTheWorld) {
    Node& eye = Node::create("Eye");
    eye.setPosition({1, 0, 0});
    eye.lookAt({1, 0, 10});
    expectNear(eye.forward(), {0, 0, 1});
    // Looking at its own position gives no direction to turn to, and the old one is kept.
    eye.lookAt(eye.position());
    expectNear(eye.forward(), {0, 0, 1});

    // Both position and rotation turn: a quarter turn about the origin takes (1, 0, 0) to (0, 0,
    // -1), and the view from +z to +x.
    eye.rotateAround({0, 0, 0}, engine::axis::up, 90);
    expectNear(eye.position(), {0, 0, -1});
    expectNear(eye.forward(), {1, 0, 0}); // A positive turn about y turns right.
}

TEST_F(NodeTest, PathsFollowNamesDotsAndDoubleDots) {
    Node& rig = Node::create("Rig");
    Node& bow = rig.addChild("Bow");
    Node& string = bow.addChild("String");
    Node& arrow = rig.addChild("Arrow");
    EXPECT_EQ(string.path(), "Rig/Bow/String");
    EXPECT_EQ(&string.root(), &rig);

    // A search starts below `from`, so its own name is not part of the path, unlike in path(). An
    // empty path or "." finds the node itself; a missing child or a step above the root gives
    // null.
    const struct {
        const Node* from;
        const char* path;
        const Node* found;
    } cases[] = {
        {&rig, "Bow/String", &string},
        {&rig, ".", &rig},
        {&string, "..", &bow},
        {&string, "../../Arrow", &arrow},
        {&rig, "", &rig},
        {&rig, "Bow/Nock", nullptr},
        {&rig, "..", nullptr},
        {&bow, "./String/.", &string},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.from->find(each.path), each.found) << each.path;
}

TEST_F(NodeTest, SiblingsKeepTheirOrder) {
    Node& top = Node::create("Top");
    for (const char* name : {"a", "b", "c", "d"})
        top.addChild(name);
    const auto names = [&] {
        std::string joined;
        for (const Node* child : top.children())
            joined += child->name();
        return joined;
    };
    // The index counts in the finished order: "a" leaves the front, "bcd" remains, and "a" is put
    // in at place 2, which gives "bcad".
    top.child(0).setSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    top.child(3).setAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    top.child(0).setAsLastSibling();
    EXPECT_EQ(names(), "bcad");
    EXPECT_EQ(top.find("a")->siblingIndex(), 2);
}

struct Sight final : engine::Component {};

TEST_F(NodeTest, RequireNamesTheNodeAndATemplateNodeWakesNothing) {
    Node& bow = Node::create("Rig").addChild("Bow");
    try {
        bow.require<Sight>();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "\"Rig/Bow\" has no Sight");
    }
    // Constructed directly instead of through Node::create, this tree is not active, so components
    // added to it do not run.
    Node detached("Template");
    Sight& sight = detached.addChild("Scope").add<Sight>();
    EXPECT_FALSE(sight.isRunning());
    EXPECT_FALSE(detached.find("Scope")->isActive());
    // The first call adds the component that require() missed above, and the second finds it
    // again.
    EXPECT_EQ(&bow.getOrAdd<Sight>(), &bow.getOrAdd<Sight>());
    EXPECT_TRUE(bow.require<Sight>().isRunning());
}

class Drawer final : public engine::Component {
public:
    std::vector<std::string> calls;

    void draw() {
        // The name is only the key for cancelInvoke(); the function to run is the lambda.
        invoke("ZoomInCamera", 0, [this] { calls.push_back("zoom"); });
        invoke("StartAiming", 0.5f, [this] { calls.push_back("aim"); });
    }
};

TEST_F(NodeTest, ADelayedCallIsCancelledByNameAndDiesWithItsComponent) {
    Drawer& drawer = Node::create("Shooter").add<Drawer>();
    drawer.draw();
    runFrames(1);
    EXPECT_THAT(drawer.calls, ElementsAre("zoom")) << "no delay means the next pass";
    drawer.cancelInvoke("StartAiming");
    runSeconds(1);
    EXPECT_THAT(drawer.calls, ElementsAre("zoom"));

    // The list still holds the first "zoom", so this round adds one "zoom" and one "aim".
    drawer.draw();
    drawer.node().setActive(false);
    runSeconds(1);
    EXPECT_THAT(drawer.calls, ElementsAre("zoom", "zoom", "aim")) << "an inactive node still gets its calls";

    int called = 0;
    Drawer& doomed = Node::create("Doomed").add<Drawer>();
    doomed.invoke("Ring", 0.1f, [&] { ++called; });
    // Destroying the component, not its node, is enough to drop a call that is still waiting.
    doomed.destroy();
    runSeconds(1);
    EXPECT_EQ(called, 0);
}

TEST(LayerTest, LayersAreNamedOnFirstUseAndThereAreThirtyTwo) {
    EXPECT_EQ(engine::Layer().name(), "Default");
    EXPECT_EQ(engine::Layer::named("Default").index(), 0);
    EXPECT_LT(engine::Layer::named("Ignore Raycast").index(), 8);
    const engine::Layer arrow = engine::Layer::named("Arrow");
    EXPECT_EQ(engine::Layer::named("Arrow"), arrow);

    const engine::LayerMask mask = engine::LayerMask::except({"Ignore Raycast"});
    EXPECT_TRUE(mask.contains(arrow));
    EXPECT_FALSE(mask.contains(engine::Layer::named("Ignore Raycast")));
    EXPECT_FALSE(engine::LayerMask::none().contains(engine::Layer()));

    // Fills the places after "Arrow" up to index 31, one new name for each, so "Arrow" has to be
    // the highest index in use. Were it 8, the loop would add 23 names.
    for (int index = arrow.index() + 1; index < 32; ++index)
        engine::Layer::named("Layer" + std::to_string(index));
    try {
        engine::Layer::named("One too many");
        FAIL();
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "no room for the layer \"One too many\": there are 32 already");
    }
}

} // namespace
