#pragma once

#include "data/tables/json_rows.h"

#include <optional>
#include <string>

struct EngineCfg;
struct RecordData;

/// The A/B group of this install. Group 0 plays the defaults; any other has its own tables and
/// bundles, from folders named "v" and its number, laid over them after each install copy.
class ABVersion {
public:
    /// The group follows from the user's id: the sum of its ASCII bytes (any other letter counts as
    /// "?") modulo the configuration's `ABTest`, and 0 for an empty id or fewer than two groups.
    ABVersion(std::string uuid, const EngineCfg& cfg);

    int kindOfVersion() const { return _myVer; }
    void setKindOfVersion(int group) { _myVer = group; }

    /// Whether this group has coins, the shop and treasure. False until the tables are read.
    bool Capital() const;
    /// Whether this group's targets break into pieces. False until the tables are read.
    bool Shatter() const;

    /// Lays the group's bundles and tables over the defaults. Throws when a file cannot be copied.
    void overWriteCfg() const;
    /// The bundles alone.
    void overWriteAB() const;
    void prepareConfig() const { overWriteCfg(); }
    /// Changes to the group that a match was recorded in, and reads the tables again.
    void prepareCurrentVideo(const RecordData& json);

    static std::string defaultCfgPath();
    /// A group's folder of tables, but for its number.
    static std::string verCfgPath();
    static std::string streamingPath();
    static bool needOverwrite(int ver);
    /// The group's folder of tables if it has one, else the default one.
    static std::string abVerCfgPath(int ver);
    static bool existABVersionDir(const std::string& abDirPath, int ver);
    static std::optional<std::string> abVerPath(const std::string& abDirPath, int ver);

    /// For developers: runs the package's "Shell/gitsh.sh" with the package's folder and
    /// "StreamingAssets" as its arguments, and waits for it. Throws when it cannot be started or fails.
    static void gitCeckout();

private:
    int calculate() const;
    /// The aiming row that holds both switches, cached once the tables are read.
    const QV::Data::AimConfigData* aimRow() const;

    std::string _uuid;
    int _numOfVerKinds;
    int _myVer;
    mutable std::optional<QV::Data::AimConfigData> aimCfg;
};
