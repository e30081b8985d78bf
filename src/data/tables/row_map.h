#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace QV::Data {

/// A map that is walked in the order in which its keys first came: for a table, the file's order.
template <class K, class V>
class RowMap {
public:
    /// A known key keeps its place and takes the new value.
    void store(K key, V value) {
        const auto [place, isNew] = places.try_emplace(key, entries.size());
        if (isNew)
            entries.emplace_back(std::move(key), std::move(value));
        else
            entries[place->second].second = std::move(value);
    }

    const V* find(const K& key) const {
        const auto place = places.find(key);
        return place == places.end() ? nullptr : &entries[place->second].second;
    }

    void clear() { *this = {}; }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<std::pair<K, V>> entries;
    std::unordered_map<K, std::size_t> places;
};

} // namespace QV::Data
