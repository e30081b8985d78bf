#include "engine/scene/scene.h"
#include "probes.h"

using namespace engine;
using probes::Probe;
using testing::ElementsAre;

namespace {

class CopyTest : public probes::ProbeStage {};

TEST_F(CopyTest, aCopyOfALiveSubtreeRemapsItsInnerReferencesAndKeepsOuterOnes) {
    Node& outside = build(R"({"name": "outside", "components": {"Probe": {}}})");
    Node& original = build(R"({"name": "quiver", "children": [
        {"name": "arrow", "tag": "Arrow", "layer": "Arrow", "active": false, "position": [1, 2, 3],
         "rotation": [10, 20, 30], "scale": [1, 2, 3],
         "components": {"Probe": {"count": 4, "label": "tip", "target": "..", "partner": "../nock",
                                  "onPoke": {"node": "../nock", "call": "Probe.poke"}}}},
        {"name": "nock", "components": {"Probe": {}}}]})");
    Probe& arrow = probeOn(original, "arrow");
    arrow.count = 5; // A live change goes into the copy too.
    probeOn(original, "nock").target = &outside;
    probes::journal().clear();

    Node& copy = instantiate(original);

    const Node& copiedArrow = *copy.find("arrow");
    const Probe& copiedProbe = copiedArrow.require<Probe>();
    EXPECT_EQ(copy.name(), "quiver");
    EXPECT_EQ(copiedArrow.tag(), "Arrow");
    EXPECT_EQ(copiedArrow.layer(), Layer::named("Arrow"));
    EXPECT_FALSE(copiedArrow.isActiveSelf());
    EXPECT_EQ(copiedArrow.localPosition(), original.find("arrow")->localPosition());
    EXPECT_EQ(copiedArrow.localScale(), Vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(copiedArrow.localRotation(), original.find("arrow")->localRotation()), 1, 1e-6);
    EXPECT_EQ(copiedProbe.count, 5);
    EXPECT_EQ(copiedProbe.label, "tip");

    EXPECT_EQ(copiedProbe.target.get(), &copy);
    EXPECT_EQ(copiedProbe.partner.get(), &probeOn(copy, "nock"));
    EXPECT_EQ(copiedProbe.onPoke.node.get(), copy.find("nock"));
    EXPECT_EQ(probeOn(copy, "nock").target.get(), &outside) << "a reference out of the subtree is kept";

    EXPECT_EQ(arrow.saves, 1) << "the source hears beforeSave";
    EXPECT_THAT(probes::journal(), ElementsAre("afterLoad arrow", "afterLoad nock", "awake nock"))
        << "the copy loads before it wakes, and the switched-off arrow waits";
}

TEST_F(CopyTest, aCopyGoesUnderTheParentGiven) {
    Node& holder = Node::create("holder");
    Node& original = build(R"({"name": "target", "position": [0, 0, 5]})");

    Node& copy = instantiate(original, &holder);

    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.localPosition(), Vec3(0, 0, 5));
    EXPECT_THROW(instantiate(std::shared_ptr<Template>()), std::invalid_argument);
}

} // namespace
