/*
 * Checks the helpers for arrays, callbacks and maps, above all what they do when something is
 * absent. A null pointer stands for an absent container and an empty `std::function` for an absent
 * callback; neither may crash, and each has a defined result. The tests share no state.
 */
#include "framework/util/utils.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>

using QV::Util::Utils;
using testing::ElementsAre;

namespace {

TEST(UtilsTest, InArrayComparesByTheItemsOwnEquality) {
    const std::vector<int> numbers = {1, 3, 3};
    EXPECT_TRUE(Utils::inArray(3, numbers));
    EXPECT_FALSE(Utils::inArray(2, numbers));
    // The cast gives the null pointer a type from which the template can deduce its own.
    EXPECT_FALSE(Utils::inArray(3, static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Utils::inArray(3, &numbers));

    const std::vector<std::string> scenes = {std::string("Ga") + "me"};
    EXPECT_TRUE(Utils::inArray(std::string("Game"), scenes));
    EXPECT_FALSE(Utils::inArray(std::string("game"), scenes));
}

TEST(UtilsTest, SameArrayComparesItemsAndTheirCountsInAnyOrder) {
    struct Case {
        std::vector<int> first;
        std::vector<int> second;
        bool same;
    };
    // The last pair has equal lengths and the same distinct values, but 1 and 2 occur a different
    // number of times, so comparing sets would not be enough.
    const Case cases[] = {
        {{1, 2, 2}, {2, 1, 2}, true},  {{1, 2}, {1, 2, 2}, false}, {{1, 2, 2}, {1, 2}, false}, {{}, {}, true},
        {{1, 1, 2}, {1, 2, 2}, false},
    };
    for (const Case& pair : cases)
        EXPECT_EQ(Utils::sameArray(pair.first, pair.second), pair.same)
            << testing::PrintToString(pair.first) << " " << testing::PrintToString(pair.second);

    const std::vector<int> empty;
    // An absent array is not the same as an empty one.
    EXPECT_FALSE(Utils::sameArray(&empty, static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Utils::sameArray(&empty, &empty));
}

TEST(UtilsTest, ArraysAreCopiedAndGrownWithoutTouchingTheOriginal) {
    // Absent gives no value at all and empty gives an empty vector, so a caller can tell them
    // apart.
    EXPECT_EQ(Utils::CloneArray(static_cast<const std::vector<int>*>(nullptr)), std::nullopt);
    const std::vector<int> none;
    EXPECT_EQ(Utils::CloneArray(&none), std::vector<int>());

    const std::vector<int> some = {4};
    EXPECT_THAT(Utils::addOneMore(5, some), ElementsAre(4, 5));
    EXPECT_THAT(Utils::addOneMore(5, std::vector<int>()), ElementsAre(5));
    EXPECT_THAT(some, ElementsAre(4));
}

TEST(UtilsTest, SafeInvokeOfAnAbsentCallbackDoesNothingAndGivesTheDefault) {
    // Calling an empty `std::function` directly would throw `std::bad_function_call`. Here the
    // result is the default of its return type: false for bool, 0 for int.
    EXPECT_FALSE(Utils::SafeInvoke(std::function<bool()>()));
    EXPECT_EQ(Utils::SafeInvoke(std::function<int(float)>(), 2.5f), 0);
    Utils::SafeInvoke(std::function<void(int)>(), 1);

    float sum = 0;
    Utils::SafeInvoke(std::function<void(float, float)>([&sum](float a, float b) { sum = a + b; }), 1.5f,
                      2.0f);
    EXPECT_EQ(sum, 3.5f);
    EXPECT_EQ(Utils::SafeInvoke(std::function<int(int)>([](int x) { return x * 2; }), 21), 42);
}

TEST(UtilsTest, ContainersThatMayBeAbsentAreClearedAndFilled) {
    std::vector<int> list = {1, 2};
    Utils::safeClear(&list);
    EXPECT_TRUE(list.empty());
    // Nothing to compare here: the call passes by returning normally.
    Utils::safeFree(static_cast<std::vector<int>*>(nullptr));
    std::map<int, int> map = {{1, 1}};
    Utils::saftyFree(&map);
    EXPECT_TRUE(map.empty());

    const std::vector<int> more = {3, 4};
    list = {1};
    // The items go behind the 1 already in the list, and the null source after it adds none.
    Utils::IEnumrableToList(&more, &list);
    Utils::IEnumrableToList(static_cast<const std::vector<int>*>(nullptr), &list);
    EXPECT_THAT(list, ElementsAre(1, 3, 4));
}

struct Medal {
    // A `unique_ptr` cannot be copied, so a map of them needs a way to make a second object for
    // each value.
    std::unique_ptr<Medal> Clone() const { return std::make_unique<Medal>(*this); }
    int gold = 0;
};

TEST(UtilsTest, ADeepCopyClonesEveryValue) {
    // The descending order puts key 2 first, which shows whether the copy keeps the comparator.
    std::map<int, std::unique_ptr<Medal>, std::greater<>> medals;
    medals.emplace(1, std::make_unique<Medal>(Medal{10}));
    medals.emplace(2, std::make_unique<Medal>(Medal{20}));
    const auto copy = Utils::DictionaryDeepCopy(medals);
    // Changed only after the copy was made, so a copy that shared the medal would show 0 instead
    // of 10.
    medals.at(1)->gold = 0;
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.begin()->first, 2) << "in the original's order";
    EXPECT_EQ(copy.at(1)->gold, 10);
    EXPECT_NE(copy.at(2).get(), medals.at(2).get());
}

} // namespace
