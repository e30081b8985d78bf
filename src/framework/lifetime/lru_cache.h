#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

namespace LruCache {

/// A bounded cache that makes room by handing its least recently used value to `dispose`.
template <class TKey, class TValue>
class LruCache {
public:
    /// A capacity below 1 acts as 1. `dispose` may be empty.
    explicit LruCache(int capacity, std::function<void(const TValue&)> dispose = {})
        : dispose(std::move(dispose)), capacity(std::max(capacity, 1)) {}

    int Capacity() const { return capacity; }

    /// A hit counts as a use; a miss leaves the default value in `value`.
    bool TryGetValue(const TKey& key, TValue& value) {
        const std::lock_guard lock(mutex);
        const TValue* cached = use(key);
        value = cached ? *cached : TValue{};
        return cached != nullptr;
    }

    TValue Get(const TKey& key, const std::function<TValue()>& valueGenerator) {
        const std::lock_guard lock(mutex);
        if (const TValue* cached = use(key))
            return *cached;
        TValue value = valueGenerator();
        Add(key, value);
        return value;
    }

    /// A full cache evicts first, whatever the key. A key that is present then keeps its value and place.
    void Add(const TKey& key, TValue value) {
        const std::lock_guard lock(mutex);
        if (std::ssize(cacheMap) >= capacity)
            RemoveFirst();
        if (!cacheMap.contains(key))
            cacheMap.emplace(key, lruList.insert(lruList.end(), {key, std::move(value)}));
    }

    /// Disposes of every value, oldest first.
    void Clear() {
        while (!lruList.empty())
            RemoveFirst();
    }

    /// Evicts the least recently used entry, if there is one.
    void RemoveFirst() {
        if (lruList.empty())
            return;
        const LruCacheItem oldest = std::move(lruList.front());
        lruList.pop_front();
        cacheMap.erase(oldest.Key);
        if (dispose)
            dispose(oldest.Value);
    }

private:
    struct LruCacheItem {
        TKey Key;
        TValue Value;
    };

    const TValue* use(const TKey& key) {
        const auto found = cacheMap.find(key);
        if (found == cacheMap.end())
            return nullptr;
        lruList.splice(lruList.end(), lruList, found->second);
        return &found->second->Value;
    }

    /// Least recently used first.
    std::list<LruCacheItem> lruList;
    std::unordered_map<TKey, typename std::list<LruCacheItem>::iterator> cacheMap;
    std::function<void(const TValue&)> dispose;
    int capacity;
    /// Recursive, because the callbacks run under it and may use the cache.
    std::recursive_mutex mutex;
};

} // namespace LruCache
