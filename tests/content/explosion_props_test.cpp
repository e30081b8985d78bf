#include "app/components.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/render/light.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "support/stage.h"
#include "targets/breakables/explosion_prop.h"

#include <gmock/gmock.h>

// The field's exploding props as the package gives them: each gives way to its flying pieces with fire,
// smoke, a scorch mark and a flash that dies away.
namespace {

using namespace engine;

struct PropCase {
    const char* name;
    bool hasPieces;
};

/// Seconds by which the pieces have landed and the flash has faded.
constexpr float settled = 1.5f;
/// Units that a piece must travel to have been thrown.
constexpr float thrown = 1;

class ExplosionPropsTest : public support::Stage, public testing::WithParamInterface<PropCase> {
protected:
    ExplosionPropsTest() { registerGameComponents(); }
};

TEST_P(ExplosionPropsTest, blowsUpIntoItsPiecesWithABlastThatDiesAway) {
    const auto shape = resources().load<Template>(std::string("Prefabs/Targets/") + GetParam().name);
    ASSERT_TRUE(shape);
    Node& prop = instantiate(shape);
    runFrames();
    auto* script = prop.get<ExplosionProp>();
    ASSERT_TRUE(script);
    Node* broken = prop.find("broken");
    std::vector<std::pair<Node*, Vec3>> pieces;
    if (broken)
        for (Node* piece : broken->children())
            pieces.emplace_back(piece, piece->position());
    EXPECT_EQ(!pieces.empty(), GetParam().hasPieces);
    EXPECT_FALSE(prop.find("scorch")->isActive());

    script->Explode();
    runFrames();
    EXPECT_TRUE(prop.find("fire")->get<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(prop.find("scorch")->isActive());
    EXPECT_GT(prop.find("flash")->get<Light>()->intensity, 1) << "the blast lights up";
    if (GetParam().hasPieces) {
        EXPECT_FALSE(prop.find("whole")->isActive());
        EXPECT_TRUE(broken->isActive());
    }
    runSeconds(settled);
    EXPECT_FLOAT_EQ(prop.find("flash")->get<Light>()->intensity, 0) << "the flash died away";
    for (const auto& [piece, before] : pieces) {
        EXPECT_GT(glm::distance(piece->position(), before), thrown) << piece->name() << " flew";
        EXPECT_LT(piece->position().y, 1) << piece->name() << " lies on the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Props, ExplosionPropsTest,
                         testing::Values(PropCase{"barrel_explode", true}, PropCase{"crate_explode", true},
                                         PropCase{"propane_tank_explode", true},
                                         PropCase{"explosion", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
