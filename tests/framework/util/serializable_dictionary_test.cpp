/*
 * Checks a map that is loaded as two parallel lists, `_keys` and `_values`, which are joined into
 * entries afterwards. One test goes through the engine, with a component built from JSON and then
 * copied. The other fills the lists by hand and calls `OnAfterDeserialize` itself to reach the
 * errors.
 */
#include "framework/util/serializable_dictionary.h"

#include "engine/scene/component.h"
#include "support/stage.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

enum class Finish { Matte, Gloss, Metal };

class Tuning final : public engine::Component {
public:
    // The name given here is the one under which the JSON of the test holds the dictionary.
    void describe(engine::Fields& fields) override { fields("values", values); }

    SerializableDictionary<Finish, float> values;
};

class SerializableDictionaryTest : public support::Stage {
protected:
    // Registered before the test body runs, since the JSON there asks for the component by its
    // name.
    SerializableDictionaryTest() { engine::registerComponents<Tuning>(); }
};

TEST_F(SerializableDictionaryTest, ContentFillsTheMapAndACopyKeepsItsEntries) {
    engine::Node& node =
        build(R"({"name": "Tuned", "components": {"Tuning": {"values": {"_keys": ["Metal", "Matte"],
                                                                          "_values": [2.5, 0.5]}}}})");
    Tuning& tuning = *node.get<Tuning>();
    // The entries come in the order of the enumerators, although the JSON lists Metal first.
    EXPECT_THAT(tuning.values, ElementsAre(Pair(Finish::Matte, 0.5f), Pair(Finish::Metal, 2.5f)));

    // This entry was never in the JSON, so the copy can only have it from the live map.
    tuning.values[Finish::Gloss] = 1;
    const engine::Node& copy = engine::instantiate(node);
    EXPECT_THAT(copy.get<Tuning>()->values,
                ElementsAre(Pair(Finish::Matte, 0.5f), Pair(Finish::Gloss, 1.0f), Pair(Finish::Metal, 2.5f)));
}

TEST(SerializableDictionaryLoadTest, ListsOfDifferentLengthsOrARepeatedKeyAreErrors) {
    struct Case {
        std::vector<Finish> keys;
        std::vector<float> values;
        const char* error;
    };
    const Case cases[] = {
        {{Finish::Matte, Finish::Gloss},
         {1},
         "there are 2 keys and 1 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {{Finish::Matte, Finish::Matte}, {1, 2}, "key 1 of the dictionary repeats an earlier one"},
    };
    for (const Case& broken : cases) {
        SerializableDictionary<Finish, float> map;
        // An entry from before the load, to show below that a failed load does not bring it back.
        map[Finish::Metal] = 3;
        // The lists as the engine leaves them after reading them.
        engine::Fields fields;
        map.describe(fields);
        *fields.find<std::vector<Finish>>("_keys") = broken.keys;
        *fields.find<std::vector<float>>("_values") = broken.values;
        try {
            map.OnAfterDeserialize();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << broken.error;
        } catch (const std::invalid_argument& error) {
            // Keys are counted from 0, so a repeat in second place is reported as key 1.
            EXPECT_STREQ(error.what(), broken.error);
        }
        EXPECT_FALSE(map.contains(Finish::Metal)) << "the old entries are gone";
    }
}

} // namespace
