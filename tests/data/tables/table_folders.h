#pragma once

#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/host/scripted_host.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

/// A host whose package and writable folder start empty, for tests that put table files in either.
class TableFolders : public testing::Test {
protected:
    TableFolders() : host({package.path().string(), writable.path().string()}) {}

    /// A table's file as the install leaves it in the writable folder; returns its full path.
    std::string install(std::string_view name, std::string_view bytes) const {
        return writable.write("ReadWritePath/Config/" + std::string(name), bytes).string();
    }
    /// A table's file as it lies in the package.
    std::string ship(std::string_view name, std::string_view bytes) const {
        return package.write("StreamingAssets/ReadWritePath/Config/" + std::string(name), bytes).string();
    }

    /// A table's file that holds `rows`, in their order.
    template <class Row>
    static std::string fileOf(std::vector<Row> rows) {
        QV::Protobuf::ProFamily<Row> family;
        family.F = std::move(rows);
        return QV::Protobuf::KilnProtobuf::serializeProtoObject(family);
    }

    support::LogWatch log;
    support::TempFolder package;
    support::TempFolder writable;
    engine::ScriptedHost host;
};

/// A row of the item effects' table.
inline QV::Protobuf::ProItemEffect effect(std::string_view name, QV::Protobuf::Enum_EffectType type) {
    QV::Protobuf::ProItemEffect row;
    row.ID = name;
    row.EffectType = type;
    return row;
}
