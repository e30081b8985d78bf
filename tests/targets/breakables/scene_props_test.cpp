/*
 * Checks props that are replaced or broken by a tap, a fall or a direct call, and the light that
 * flashes with an explosion. Tests build a prop and, where a tap must land, a camera facing it,
 * then let frames pass and ask a Ref whether the prop still lives. The crate tests share a fixture
 * that has already run one frame, so its components have started before anything explodes.
 */
#include "app/components.h"
#include "engine/animation/animation.h"
#include "engine/render/light.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "support/stage.h"
#include "targets/breakables/explosion_prop.h"

using namespace engine;

namespace {

class SceneProps : public support::Stage {
protected:
    SceneProps() { registerTargetComponents(); }
};

TEST_F(SceneProps, AClickedPropGivesWayToItsWreckOnceWhereItStood) {
    // The prop names its wreck without the extension, so "Props/wreck" is this file. It has to be
    // in the package before the tap makes the prop load it.
    addResource("Props/wreck.json", R"({"name": "wreck"})");
    build(R"({"name": "Eye", "tag": "MainCamera", "components": {"Camera": {}}})");
    Node& prop = build(R"({"name": "vase", "position": [0, 0, 5], "rotation": [0, 30, 0], "scale": [2, 2, 2],
        "components": {"BoxCollider": {}, "IIIDB_Destroyer": {"destroyedVersion": "Props/wreck"}}})");
    Ref<Node> alive{&prop};
    // The camera keeps its default place and the vase stands straight ahead at z 5, so a tap in
    // the middle of the window meets its collider.
    const Vec2 middle = Vec2(host.windowSize()) / 2.0f;

    tap(middle);
    runFrames(1);
    EXPECT_FALSE(alive) << "the prop goes";
    // Counting among the top nodes shows two things at once: one tap leaves a single wreck, and
    // the wreck hangs under no other node.
    std::vector<Node*> wrecks;
    for (Node* node : scene::topNodes())
        if (node->name() == "wreck")
            wrecks.push_back(node);
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->position(), (Vec3{0, 0, 5}));
    EXPECT_NEAR(wrecks[0]->eulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(wrecks[0]->localScale(), Vec3{2});
}

TEST_F(SceneProps, APropThatIgnoresClicksStaysWhole) {
    build(R"({"name": "Eye", "tag": "MainCamera", "components": {"Camera": {}}})");
    // The camera and the vase's position are those of the click test, so the tap does land on it
    // and only destroyOnClick keeps it whole.
    Node& prop = build(R"({"name": "vase", "position": [0, 0, 5],
        "components": {"BoxCollider": {}, "IIIDB_Destroyer": {"destroyOnClick": false}}})");
    Ref<Node> alive{&prop};
    tap(Vec2(host.windowSize()) / 2.0f);
    runFrames(1);
    EXPECT_TRUE(alive);
}

TEST_F(SceneProps, AFallingPropBreaksOnTheGround) {
    // The box is 1 high and centred at -0.5, which puts its top at y 0.
    build(
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}})");
    Node& prop = build(R"({"name": "vase", "position": [0, 2, 0],
        "components": {"BoxCollider": {}, "Rigidbody": {}, "IIIDB_Destroyer": {}}})");
    Ref<Node> alive{&prop};
    // Under a gravity near 9.81 the vase drops about 0.2 in this time, from 2 to 1.8, so it cannot
    // have touched the ground. The second after that is ample for the rest of the fall.
    runSeconds(0.2f);
    EXPECT_TRUE(alive) << "in the air";
    runSeconds(1);
    EXPECT_FALSE(alive);
}

/// A crate with its exploding model, a flash and one splinter.
class Crate : public SceneProps {
protected:
    // The component finds its parts by paths below the crate, such as "bits/splinter". The parts
    // start hidden, dark or silent, except for the whole model, so each change that the explosion
    // makes can be seen.
    Crate() {
        node = &build(R"({"name": "crate", "components": {"Crate_Explode": {
                "Crate": "whole", "CrateExplode": "bits", "light": "flash", "ScorchMark": "scorch",
                "SmokeParticles": "smoke", "WoodPiece_01": "bits/splinter"}}, "children": [
            {"name": "whole"},
            {"name": "bits", "active": false, "children": [{"name": "splinter", "components": {"MeshRenderer": {}}}]},
            {"name": "flash", "components": {"Light": {"type": "Point", "intensity": 0}}},
            {"name": "scorch", "active": false},
            {"name": "smoke", "components": {"ParticleSystem": {"playOnAwake": false}}}]})");
        runFrames(1);
    }

    Light& flash() const { return *node->find("flash")->get<Light>(); }
    Node* node = nullptr;
};

TEST_F(Crate, ExplodingSwapsTheModelsAndFadesTheFlashOverASecond) {
    Renderer& splinter = *node->find("bits/splinter")->get<Renderer>();
    // The template gives the splinter no material, so it gets one here for the explosion to
    // change.
    splinter.materials.push_back(std::make_shared<Material>());
    // The swap, the scorch mark, the smoke and the burnt look are all checked without running a
    // frame, so Explode has to do them before it returns.
    node->get<Crate_Explode>()->Explode();
    EXPECT_FALSE(node->find("whole")->isActiveSelf());
    EXPECT_TRUE(node->find("bits")->isActiveSelf());
    EXPECT_TRUE(node->find("scorch")->isActiveSelf());
    EXPECT_TRUE(node->find("smoke")->get<ParticleSystem>()->isPlaying());
    EXPECT_EQ(splinter.sharedMaterial()->vector("_MainTex_ST"), (Vec4{1, 1, 0.5f, 0})) << "burnt";

    // A straight fade from 30 over one second stands at 15 after half of it. The slack of 1.5 is
    // worth 0.05 s of fading.
    runSeconds(0.5f);
    EXPECT_NEAR(flash().intensity, 15, 1.5f) << "halfway from 30 to 0";
    // This is 1.1 s in all, past the end of the fade, so the intensity has to rest at 0 and not go
    // below it.
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(flash().intensity, 0);
}

TEST_F(SceneProps, TheTryOutBlastStartsOnThePrimaryButtonAndHoldsOnTheSecondary) {
    Node& blast = build(R"({"name": "blast", "components": {"Explosion": {"light": "flash", "fadeStart": 10}},
        "children": [{"name": "flash", "components": {"Light": {"type": "Point", "intensity": 0}}}]})");
    Light& flash = *blast.find("flash")->get<Light>();
    runFrames(1);
    tap(Vec2{10, 10});
    // The bounds are loose on purpose: the fade from 10 has begun but is not yet half done.
    runSeconds(0.3f);
    const float fading = flash.intensity;
    EXPECT_LT(fading, 10);
    EXPECT_GT(fading, 5);

    // If the fade went on, two more seconds would carry the intensity away from the saved value.
    // The slack of 0.5 covers the frame in which the press is noticed.
    host.press(Key::Secondary);
    runSeconds(2);
    EXPECT_NEAR(flash.intensity, fading, 0.5f) << "held where it was";
}

} // namespace
