/*
 * Builds fields from their plugin components and asks them, through the BaseField interface, for
 * light, shadow and wind. The answers come from the concrete plugin, so the tests look up the base
 * type and never name the derived class in C++. Wind is checked by its effect on the sky material
 * held by an Environment in the same scene.
 */
#include "app/components.h"
#include "engine/render/environment.h"
#include "engine/render/resources/material.h"
#include "gameplay/field/field_plugins.h"
#include "support/stage.h"

#include <fmt/format.h>

using namespace engine;

namespace {

class BaseFieldTest : public support::Stage {
protected:
    BaseFieldTest() { registerGameComponents(); }
};

TEST_F(BaseFieldTest, WithoutASunEachFamilyHasItsOwnLight) {
    struct Case {
        const char* plugin;
        Vec3 light;
        float shadowAlpha;
    };
    // Each row gives the light direction and shadow alpha expected from a plugin built with no
    // settings. The sun colour is the same for these four, so it is checked in the loop instead.
    const Case cases[] = {{"FactoryIIPlugin", {-0.5f, -0.6f, -0.7f}, 0.45f},
                          {"GaragePlugin", {0, 0, 0}, 0.2f},
                          {"HarbourPlugin", {0.27f, -0.19f, 0.95f}, 0.24f},
                          {"MilitaryPlugin", {0.6f, -1, 0.6f}, 0.4f}};
    for (const Case& c : cases) {
        // Doubled braces are literal braces to fmt; the single pair takes the plugin name.
        Node& field = build(fmt::format(R"({{"name": "f", "components": {{"{}": {{}}}}}})", c.plugin));
        const BaseField& answers = *field.get<BaseField>();
        EXPECT_EQ(answers.sunDirection(), c.light) << c.plugin;
        EXPECT_FLOAT_EQ(answers.shadowColor().a, c.shadowAlpha) << c.plugin;
        EXPECT_EQ(answers.sunColor(), (Color{1, 0.96f, 0.84f, 1})) << c.plugin;
    }
    // Daylight defaults to true: switched off the shadow alpha is 0.2, left out it is 0.45.
    Node& night = build(R"({"name": "n", "components": {"OutFactoryPlugin": {"Daylight": false}}})");
    EXPECT_FLOAT_EQ(night.get<BaseField>()->shadowColor().a, 0.2f);
    Node& day = build(R"({"name": "d", "components": {"OutFactoryPlugin": {}}})");
    EXPECT_FLOAT_EQ(day.get<BaseField>()->shadowColor().a, 0.45f);
}

TEST_F(BaseFieldTest, TheSkyTurnsWithTheWindUpToALimitAndACalmSkyStillTurns) {
    Node& sky = build(R"({"name": "env", "components": {"Environment": {}}})");
    auto material = std::make_shared<Material>();
    sky.get<Environment>()->sky = material;
    Node& field = build(R"({"name": "f", "components": {"HarbourPlugin": {}}})");
    BaseField& answers = *field.get<BaseField>();
    // A wind of 1 gives 0.1 and a wind of 3 stops at 0.2 rather than 0.3; no wind still gives 0.1.
    const std::pair<Vec3, float> cases[] = {{{1, 0, 0}, 0.1f}, {{3, 0, 0}, 0.2f}, {{0, 0, 0}, 0.1f}};
    for (const auto& [wind, speed] : cases) {
        answers.windTakeEffect(wind);
        EXPECT_FLOAT_EQ(material->number("_AngleSpeed"), speed);
    }
    Node& still = build(R"({"name": "m", "components": {"MilitaryPlugin": {}}})");
    // Seven is a value no wind above produced, so finding it again proves this plugin leaves the
    // sky alone.
    material->setFloat("_AngleSpeed", 7);
    still.get<BaseField>()->windTakeEffect({1, 0, 0});
    EXPECT_FLOAT_EQ(material->number("_AngleSpeed"), 7);
}

} // namespace
