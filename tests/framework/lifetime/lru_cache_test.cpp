/*
 * Fills a small least-recently-used cache and checks what it evicts, in what order, and what the
 * disposer is told. The disposer appends values to `disposed`, so the order of that list is the
 * order of eviction. Reads count as uses, so the lookups in a test are part of its set-up.
 */
#include "framework/lifetime/lru_cache.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

class LruCacheTest : public testing::Test {
protected:
    LruCache::LruCache<std::string, int> cache{2, [this](const int& value) { disposed.push_back(value); }};
    std::vector<int> disposed;

    // Not a neutral look: a hit makes the key the most recently used and so changes what is
    // evicted next.
    bool has(const std::string& key) {
        int value = -1;
        return cache.TryGetValue(key, value);
    }
};

TEST_F(LruCacheTest, AFullCacheForgetsTheLeastRecentlyUsed) {
    cache.Add("A", 1);
    cache.Add("B", 2);
    int value = 0;
    ASSERT_TRUE(cache.TryGetValue("A", value));
    EXPECT_EQ(value, 1);
    cache.Add("C", 3);

    // Reading "A" left "B" as the oldest, so adding "C" pushed out 2.
    EXPECT_THAT(disposed, ElementsAre(2));
    EXPECT_FALSE(has("B"));
    EXPECT_TRUE(has("A"));
    EXPECT_TRUE(has("C"));
}

TEST_F(LruCacheTest, AMissLeavesTheDefaultValue) {
    int value = 99;
    EXPECT_FALSE(cache.TryGetValue("missing", value));
    EXPECT_EQ(value, 0);
}

TEST_F(LruCacheTest, AddingAPresentKeyToAFullCacheEvictsTheOldestAndKeepsTheValue) {
    cache.Add("A", 1);
    cache.Add("B", 2);
    cache.Add("B", 20);
    // Room is made although "B" needs none, so "A" is lost. The 20 is neither stored nor disposed.
    EXPECT_THAT(disposed, ElementsAre(1));
    int value = 0;
    ASSERT_TRUE(cache.TryGetValue("B", value));
    EXPECT_EQ(value, 2);
}

TEST_F(LruCacheTest, GetMakesWhatIsMissingAndCountsAHitAsAUse) {
    int made = 0;
    const auto make = [&made] { return 100 + ++made; };
    EXPECT_EQ(cache.Get("A", make), 101);
    EXPECT_EQ(cache.Get("B", make), 102);
    EXPECT_EQ(cache.Get("A", make), 101);
    // The value 103 also shows that the hit on "A" did not call `make`.
    EXPECT_EQ(cache.Get("C", make), 103);
    EXPECT_THAT(disposed, ElementsAre(102));
}

TEST_F(LruCacheTest, ClearDisposesEverythingOldestFirst) {
    cache.Clear();
    EXPECT_TRUE(disposed.empty());
    cache.Add("A", 1);
    cache.Add("B", 2);
    has("A");
    cache.Clear();
    EXPECT_THAT(disposed, ElementsAre(2, 1));
    EXPECT_FALSE(has("A"));
}

TEST(LruCacheCapacityTest, ACapacityBelowOneActsAsOneAndNoDisposerIsNeeded) {
    for (const int capacity : {0, -3}) {
        // Without a disposer, the eviction of "bow" must simply drop the value.
        LruCache::LruCache<int, std::string> cache(capacity);
        EXPECT_EQ(cache.Capacity(), 1);
        cache.Add(1, "bow");
        cache.Add(2, "arrow");
        std::string value;
        EXPECT_FALSE(cache.TryGetValue(1, value));
        EXPECT_TRUE(cache.TryGetValue(2, value));
        EXPECT_EQ(value, "arrow");
    }
}

} // namespace
