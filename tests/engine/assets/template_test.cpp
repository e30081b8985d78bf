#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "probes.h"

using namespace engine;
using probes::Probe;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TemplateTest : public probes::ProbeStage {};

struct BadTemplate {
    const char* problem;
    const char* json;
    const char* mentions;
};

// Each names the file and the node, and none of them may crash or leave anything behind.
const BadTemplate badTemplates[] = {
    {"unknown field",
     R"({"name": "lamp", "children": [{"name": "flame", "components": {"Probe": {"colour": 1}}}]})",
     "\"colour\""},
    {"wrong type",
     R"({"name": "lamp", "children": [{"name": "flame", "components": {"Probe": {"count": "many"}}}]})",
     "Probe.count: expected a whole number, found \"many\""},
    {"unknown component",
     R"({"name": "lamp", "children": [{"name": "flame", "components": {"Lanter": {}}}]})", "\"Lanter\""},
    {"dangling path",
     R"({"name": "lamp", "children": [{"name": "flame", "components": {"Probe": {"target": "../wick"}}}]})",
     "\"../wick\" leads to no node"},
    {"path out of the template", R"({"name": "lamp", "children": [{"name": "flame",
      "components": {"Probe": {"target": "../.."}}}]})",
     "\"../..\" leads to no node"},
    {"missing component on the target",
     R"({"name": "lamp", "children": [{"name": "flame", "components": {"Probe": {"partner": ".."}}}]})",
     "has no Probe"},
    {"unknown key on a node", R"({"name": "lamp", "children": [{"name": "flame", "colour": "red"}]})",
     "\"colour\""},
    {"override of a missing child",
     R"({"name": "lamp", "children": [{"name": "flame", "template": "Props/plain", "overrides": {"wick": {}}}]})",
     "\"wick\" leads to no node"},
    {"model without a kind", R"({"name": "lamp", "children": [{"name": "flame", "model": "Props/mesh"}]})",
     "no kind of asset reads the model \"Props/mesh\""},
};

TEST_F(TemplateTest, aFaultyTemplateGivesOneErrorNamingTheFileAndTheNode) {
    addResource("Props/plain.json", R"({"name": "plain"})");
    addResource("Props/mesh.fbx", "{}"); // A model in a format that nothing reads.
    for (const BadTemplate& bad : badTemplates) {
        SCOPED_TRACE(bad.problem);
        addResource("Props/bad.json", bad.json);
        EXPECT_EQ(resources().load<Template>("Props/bad"), nullptr);
        resources().releaseUnused(); // So that the next case reads the file again.
        EXPECT_THAT(log.takeErrors(),
                    ElementsAre(AllOf(HasSubstr("Props/bad.json"), HasSubstr("node \"lamp/flame"),
                                      HasSubstr(bad.mentions))));
    }
}

TEST_F(TemplateTest, aTemplateThatBringsItselfInIsAnErrorAndNoCrash) {
    addResource("Props/loop.json", R"({"name": "loop", "children": [{"template": "Props/loop"}]})");

    EXPECT_EQ(resources().load<Template>("Props/loop"), nullptr);
    EXPECT_THAT(log.takeErrors(), testing::Contains(HasSubstr("brings itself in")));
}

TEST_F(TemplateTest, aNodeTakesItsPoseSwitchTagAndLayer) {
    Node& built = build(R"({"name": "sign", "tag": "Target", "layer": "ground", "position": [1, 2, 3],
                           "rotation": [0, 90, 0], "scale": 2, "components": {"Marker": {"enabled": false}},
                           "children": [{"name": "off", "active": false}]})");

    EXPECT_EQ(built.name(), "sign");
    EXPECT_EQ(built.tag(), "Target");
    EXPECT_EQ(built.layer(), Layer::named("ground"));
    EXPECT_EQ(built.localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(built.localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(built.localScale(), Vec3(2));
    EXPECT_FALSE(built.child(0).isActiveSelf());
    EXPECT_FALSE(built.require<probes::Marker>().isEnabled());
}

TEST_F(TemplateTest, aNestedTemplateTakesOverridesOfItsOwnFieldsAndItsChildren) {
    addResource("Props/wick.json", R"({"name": "wick", "position": [0, 1, 0],
        "components": {"Probe": {"count": 1, "label": "inner", "target": "flame"}},
        "children": [{"name": "flame", "components": {"Probe": {"count": 2, "label": "fire"}}}]})");

    Node& lamp = build(R"({"name": "lamp", "children": [
        {"template": "Props/wick", "name": "left", "position": [-1, 0, 0],
         "components": {"Probe": {"count": 10}, "Marker": {"weight": 3}},
         "overrides": {"flame": {"active": false, "components": {"Probe": {"label": "smoke"}}}}},
        {"template": "Props/wick", "name": "right"}]})");

    const Node& left = *lamp.find("left");
    EXPECT_EQ(left.localPosition(), Vec3(-1, 0, 0));
    EXPECT_EQ(probeOn(left).count, 10);
    EXPECT_EQ(probeOn(left).label, "inner") << "a field that is not overridden keeps the template's value";
    EXPECT_EQ(probeOn(left).target.get(), left.find("flame")) << "the reference points into this copy";
    EXPECT_EQ(left.require<probes::Marker>().weight, 3);
    EXPECT_EQ(left.componentCount(), 2) << "an override of a component sets fields on the one there";
    EXPECT_FALSE(left.find("flame")->isActiveSelf());
    EXPECT_EQ(probeOn(left, "flame").label, "smoke");
    EXPECT_EQ(probeOn(left, "flame").count, 2);

    const Node& right = *lamp.find("right");
    EXPECT_EQ(right.localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(probeOn(right).count, 1);
    EXPECT_EQ(probeOn(right, "flame").label, "fire");
    EXPECT_TRUE(right.find("flame")->isActiveSelf());
}

TEST_F(TemplateTest, nothingWakesUntilEveryFieldOfTheWholeTemplateIsSet) {
    addResource("Props/pair.json", R"({"name": "first", "components": {"Probe": {"partner": "last"}},
                                      "children": [{"name": "last", "components": {"Probe": {"count": 7}}}]})");
    const auto pair = resources().load<Template>("Props/pair");
    EXPECT_THAT(probes::journal(), ElementsAre("afterLoad first", "afterLoad last"))
        << "in the template itself";
    probes::journal().clear();

    Node& built = instantiate(pair);

    EXPECT_EQ(probeOn(built).partnerCountWhenAwake, 7);
    EXPECT_THAT(probes::journal(),
                ElementsAre("afterLoad first", "afterLoad last", "awake first", "awake last"));
}

TEST_F(TemplateTest, aTemplateLoadsOnceAndIsShared) {
    addResource("Props/plain.json", R"({"name": "plain"})");

    const auto first = resources().load<Template>("Props/plain");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "plain");
    EXPECT_EQ(resources().load<Template>("Props/plain"), first);
    EXPECT_EQ(resources().load("Props/plain"), first) << "any kind finds it too";
}

TEST_F(TemplateTest, aBoundActionCallsAComponentOnTheNodeItNames) {
    Node& built = build(R"({"name": "button", "components": {"Probe": {
        "onPoke": {"node": "panel", "call": "Probe.poke", "argument": "ok"}}},
        "children": [{"name": "panel", "components": {"Probe": {}}}]})");
    const Probe& button = probeOn(built);

    button.onPoke();
    button.onPoke(true);
    EXPECT_THAT(probeOn(built, "panel").poked, ElementsAre("ok", "true"));
    const BoundAction missing{nullptr, "Marker.poke", ""};
    EXPECT_THROW(missing.callOn(built, "x"), std::runtime_error);
}

} // namespace
