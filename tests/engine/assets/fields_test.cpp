#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"
#include "support/stage.h"

#include <array>
#include <map>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

enum class Wind { Calm, Breeze, Gale };

struct Gust {
    float strength = 0;
    int loaded = 0;

    void describe(Fields& fields) { fields("strength", strength); }
    void afterLoad() { ++loaded; }
};

struct Weather {
    float speed = 0;
    std::uint8_t level = 0;
    bool stormy = false;
    std::string name;
    Wind wind = Wind::Calm;
    Vec3 direction;
    Color tint;
    Color shade;
    Curve falloff;
    Bounds area;
    LayerMask hits;
    std::optional<int> limit = 1;
    std::vector<Gust> gusts;
    std::map<std::string, float> byField;
    std::array<int, 2> range{};

    void describe(Fields& fields) {
        fields("speed", speed)("level", level)("stormy", stormy)("name", name)("wind", wind)("direction",
                                                                                             direction);
        fields("tint", tint)("shade", shade)("falloff", falloff)("area", area)("hits", hits)("limit", limit);
        fields("gusts", gusts)("byField", byField)("range", range);
    }
};

class FieldsTest : public support::Stage {
protected:
    void read(std::string_view json, Weather& weather) {
        readJson(AssetFile{"Tables/weather", "Tables/weather.json", std::string(json), resources()}, weather);
    }

    std::string errorOf(std::string_view json) {
        Weather weather;
        try {
            read(json, weather);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(FieldsTest, aRecordReadsEveryKindOfField) {
    Weather weather;
    read(
        R"({"speed": 2.5, "level": 200, "stormy": true, "name": "squall", "wind": "Gale", "direction": [1, 0, -1],
             "tint": "#ff000080", "shade": [0, 0.5, 1], "falloff": [[0, 1], [10, 0]],
             "area": {"center": [0, 1, 0], "size": [2, 4, 6]}, "hits": ["ground"], "limit": null,
             "gusts": [{"strength": 3}, {"strength": 4}], "byField": {"left": 1, "right": 2}, "range": [5, 9]})",
        weather);

    EXPECT_EQ(weather.speed, 2.5f);
    EXPECT_EQ(weather.level, 200);
    EXPECT_TRUE(weather.stormy);
    EXPECT_EQ(weather.name, "squall");
    EXPECT_EQ(weather.wind, Wind::Gale);
    EXPECT_EQ(weather.direction, Vec3(1, 0, -1));
    EXPECT_EQ(weather.tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(weather.shade, (Color{0, 0.5f, 1, 1}));
    EXPECT_FLOAT_EQ(weather.falloff.evaluate(5), 0.5f);
    EXPECT_EQ(weather.area.extents, Vec3(1, 2, 3));
    EXPECT_TRUE(weather.hits.contains(Layer::named("ground")));
    EXPECT_FALSE(weather.hits.contains(Layer()));
    Weather sheltered;
    read(R"({"hits": {"except": ["ground", "sea"]}})", sheltered);
    EXPECT_FALSE(sheltered.hits.contains(Layer::named("sea")));
    EXPECT_FALSE(sheltered.hits.contains(Layer::named("ground")));
    EXPECT_TRUE(sheltered.hits.contains(Layer())) << "a mask that leaves layers out holds all the others";
    EXPECT_EQ(weather.limit, std::nullopt);
    ASSERT_EQ(weather.gusts.size(), 2u);
    EXPECT_EQ(weather.gusts[1].strength, 4);
    EXPECT_EQ(weather.gusts[1].loaded, 1) << "a record hears afterLoad";
    EXPECT_THAT(weather.byField, ElementsAre(Pair("left", 1), Pair("right", 2)));
    EXPECT_EQ(weather.range, (std::array{5, 9}));
}

TEST_F(FieldsTest, aValueThatDoesNotFitNamesTheFileAndTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"level": 300})", "level: 300 is not between 0 and 255"},
        {R"({"level": 1.5})", "level: expected a whole number"},
        {R"({"wind": "Storm"})", "wind: \"Storm\" is not one of: Calm, Breeze, Gale"},
        {R"({"direction": [1, 2]})", "direction: expected a list of 3, found 2"},
        {R"({"gusts": [{"strength": true}]})", "gusts[0].strength: expected a number, found true"},
        {R"({"tint": "red"})", "tint: \"red\" is no colour"},
        {R"({"falloff": [[1, 0], [0, 1]]})", "falloff[1]: the keys of a curve must go forward in time"},
        {R"({"rain": 1})", "rain: there is no field \"rain\""},
        {R"({"hits": {"only": ["ground"]}})", "hits.only: a layer mask is a list of layers or has only"},
        {R"({"speed": )", "this is no JSON"},
    };
    for (const auto& [json, problem] : cases) {
        SCOPED_TRACE(json);
        EXPECT_THAT(errorOf(json),
                    testing::AllOf(testing::StartsWith("Tables/weather.json: "), HasSubstr(problem)));
    }
}

} // namespace
