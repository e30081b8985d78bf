#pragma once

#include "engine/assets/fields.h"

#include <fmt/core.h>

#include <map>
#include <stdexcept>

/// A map that can be a component's field. Content writes it as two lists of the same length:
/// `{"_keys": ["PBR", "MOBILEDIFF"], "_values": [3, 1]}`.
template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
public:
    using std::map<TKey, TValue>::map;

    /// Writes the entries into the lists.
    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : *this) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    /// Rebuilds the entries from the lists. Throws when their lengths differ or a key is repeated.
    void OnAfterDeserialize() {
        this->clear();
        if (_keys.size() != _values.size())
            throw std::invalid_argument(
                fmt::format("there are {} keys and {} values after deserialization. Make sure that both key "
                            "and value types are serializable.",
                            _keys.size(), _values.size()));
        for (std::size_t index = 0; index < _keys.size(); ++index)
            if (!this->emplace(_keys[index], _values[index]).second)
                throw std::invalid_argument(
                    fmt::format("key {} of the dictionary repeats an earlier one", index));
    }

    void describe(engine::Fields& fields) { fields("_keys", _keys)("_values", _values); }
    void beforeSave() { OnBeforeSerialize(); }
    void afterLoad() { OnAfterDeserialize(); }

private:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};
