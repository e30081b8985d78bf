#pragma once

#include "data/messages/kiln_protobuf.h"
#include "data/tables/config_base.h"
#include "data/tables/json_rows.h"
#include "data/tables/row_map.h"

#include <map>

/// The four shapes of table: a map or a list, in a protocol-buffer or a JSON-lines file.
namespace QV::Data {

/// Protocol-buffer rows by their `ID`. Of two rows with one `ID` the later counts.
template <class V, class VFamily>
class KVProtoBase : public ConfigBase {
public:
    /// Null when there is no such row.
    const V* get(int key) const { return instance.find(key); }
    bool ContainsKey(int key) const { return get(key) != nullptr; }

    std::vector<int> getKey() const {
        std::vector<int> keys;
        for (const auto& [key, row] : instance)
            keys.push_back(key);
        return keys;
    }

    bool loadFromConfig() override { return readFromLocalFile(configPath(), instance); }

    /// Empties `container` once the file is found, so that a damaged file leaves no rows.
    virtual bool readFromLocalFile(const std::string& path, RowMap<int, V>& container) {
        return readTable(
            path,
            [&container](std::string_view bytes) {
                for (const V& row : Protobuf::KilnProtobuf::deserializeProtoObj<VFamily>(bytes).F)
                    container.store(row.Key(), row);
            },
            [&container] { container.clear(); });
    }

protected:
    RowMap<int, V> instance;
};

/// Protocol-buffer rows in the file's order. A damaged file leaves the rows of the last read.
template <class V, class VFamily>
class ArrayProtoBase : public ConfigBase {
public:
    bool loadFromConfig() override {
        return readTable(configPath(), [this](std::string_view bytes) {
            instance = Protobuf::KilnProtobuf::deserializeProtoObj<VFamily>(bytes).F;
        });
    }

protected:
    std::vector<V> instance;
};

/// JSON rows by their key. Reading again adds to the rows and replaces them, but removes none.
template <class K, class V>
class KVConfigBase : public ConfigBase {
public:
    /// Null when there is no such row.
    const V* get(const K& key) const { return instance.find(key); }

    bool loadFromConfig() override { return readFromLocalFile(configPath(), instance); }

    virtual bool readFromLocalFile(const std::string& path, RowMap<K, V>& container) {
        return readLines(path, [&container](std::string_view line) {
            const V row = JsonLine<V>::parse(line);
            container.store(row.getKey(), row);
        });
    }

    virtual bool writeToLocalConfigFile(const RowMap<K, V>& container) const {
        std::string lines;
        for (const auto& [key, row] : container)
            lines += JsonLine<V>::format(row);
        return writeTable(lines);
    }

protected:
    RowMap<K, V> instance;
};

/// JSON rows in the file's order.
template <class V>
class ArraryConfigBase : public ConfigBase {
public:
    bool loadFromConfig() override { return readFromLocalFile(configPath(), instance); }

    virtual bool readFromLocalFile(const std::string& path, std::vector<V>& container) {
        return readLines(
            path, [&container](std::string_view line) { container.push_back(JsonLine<V>::parse(line)); });
    }

    virtual bool writeToLocalConfigFile(const std::vector<V>& container) const {
        std::string lines;
        for (const V& row : container)
            lines += JsonLine<V>::format(row);
        return writeTable(lines);
    }

protected:
    std::vector<V> instance;
};

} // namespace QV::Data
