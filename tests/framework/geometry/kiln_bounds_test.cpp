#include "framework/geometry/kiln_bounds.h"

#include "engine/render/renderers/mesh_renderer.h"
#include "support/stage.h"

using engine::Node;
using engine::Vec3;

namespace {

class KilnBoundsTest : public support::Stage {
protected:
    KilnBoundsTest() { engine::registerComponents<KilnBounds>(); }

    /// A cube of side 2 drawn at the node.
    static void drawCube(Node& node) {
        auto cube = std::make_shared<engine::Mesh>();
        cube->bounds = {{}, {1, 1, 1}};
        node.add<engine::MeshRenderer>().mesh = cube;
    }

    /// Under a holder stretched twice in y, at (10, 0, 0): cubes on the tip "a" at (2, 0, 0), on the branch
    /// "b" at (-2, 0, 0), and on its tip "c" 4 above it.
    Node& model() {
        Node& holder = Node::create("holder");
        holder.setLocalScale({1, 2, 1});
        Node& target = holder.addChild("target");
        target.setLocalPosition({10, 0, 0});
        Node& a = target.addChild("a");
        a.setLocalPosition({2, 0, 0});
        drawCube(a);
        Node& b = target.addChild("b");
        b.setLocalPosition({-2, 0, 0});
        drawCube(b);
        Node& c = b.addChild("c");
        c.setLocalPosition({0, 4, 0});
        drawCube(c);
        return target;
    }
};

TEST_F(KilnBoundsTest, TheCentreIsTheMeanOfTheRenderersOnTheTipsOfTheTree) {
    Node& target = model();
    // "a" at (12, 0, 0) and "c" at (8, 8, 0); "b" has a child, so it does not count.
    EXPECT_EQ(KilnGeneralBounds::CENTER(target), Vec3(10, 4, 0));
    target.find("b/c")->setActive(false);
    EXPECT_EQ(KilnGeneralBounds::CENTER(target), Vec3(12, 0, 0)) << "what is switched off is not seen";
}

TEST_F(KilnBoundsTest, AModelWithNothingDrawnAtItsTipsIsCentredWhereItStands) {
    Node& bare = Node::create("bare");
    bare.setPosition({3, 1, -2});
    bare.addChild("empty");
    EXPECT_EQ(KilnGeneralBounds::CENTER(bare), Vec3(3, 1, -2));

    const engine::Bounds box = KilnGeneralBounds::BOUNDS(bare);
    EXPECT_EQ(box.center, Vec3());
    EXPECT_EQ(box.extents, Vec3());
    EXPECT_EQ(bare.position(), Vec3(3, 1, -2));
}

TEST_F(KilnBoundsTest, TheBoxHoldsEveryRendererAtTheOriginInUnscaledUnits) {
    Node& target = model();
    const engine::Bounds box = KilnGeneralBounds::BOUNDS(target);
    // At the origin the cubes reach from x -3 to 3, y -2 to 10 (each stretched to a height of 4) and z -1 to
    // 1; the height is given back in the model's own units.
    EXPECT_EQ(box.center, Vec3(0, 4, 0));
    EXPECT_EQ(box.extents, Vec3(3, 3, 1));
    EXPECT_EQ(target.position(), Vec3(10, 0, 0)) << "the model is put back";
}

TEST_F(KilnBoundsTest, ATemplateSetsTheShatterPositionAndTheRoom) {
    Node& target = build(R"({"name": "bottle", "components": {"KilnBounds": {
        "offset": [0, 1, 0], "shatterPos": [0.5, 2, 0], "maxBounds": {"center": [0, 1, 0], "size": [2, 4, 2]}}}})");
    const KilnBounds& bounds = target.require<KilnBounds>();
    EXPECT_EQ(bounds.ShatterPos(), Vec3(0.5f, 2, 0));
    EXPECT_EQ(bounds.offset, Vec3(0, 1, 0));
    EXPECT_EQ(bounds.maxBounds.extents, Vec3(1, 2, 1));
}

} // namespace
