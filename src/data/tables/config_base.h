#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QV::Data {

/// A table that is read from a file at start-up and only looked at afterwards. Its file is found in the
/// writable folder, where the install unpacks the tables, and else in the package.
class ConfigBase {
public:
    /// The folder of the tables, from the data root.
    static constexpr const char* configFolder = "ReadWritePath/Config/";

    virtual ~ConfigBase() = default;

    virtual std::string configFileName() const = 0;
    /// The file's path from the data root.
    virtual std::string configPath() const;

    /// False when the file is missing or damaged, and the damage is logged with the file's name.
    /// Throws when the file is there and cannot be opened.
    virtual bool loadFromConfig() = 0;

    /// The full path of a file given from the data root: in the writable folder when it is there, else in
    /// the package, where a table that was never unpacked is missing.
    static std::string getBasePath(const std::string& fName);
    /// The root that holds the active tables: the writable folder once the A/B group's folder there has
    /// a file, else the package.
    static std::string getBasePath();
    /// The folder of the A/B group's own tables, from the data root: the default one for group 0.
    static std::string versionPath();

    /// The A/B group of this install, set once before the tables are read.
    static inline int curVersion = 0;

protected:
    using Parser = std::function<void(std::string_view)>;

    /// Finds a protocol-buffer file and hands all of its bytes to `parse`, after `found` has run. False
    /// when there is no file, or when it is too long or `parse` throws; that is logged.
    static bool readTable(const std::string& path, const Parser& parse,
                          const std::function<void()>& found = {});
    /// Finds a JSON-lines file and hands over one line at a time, up to the first empty one. False when
    /// there is no file, or when `parseLine` throws; that is logged, and the lines before stay read.
    static bool readLines(const std::string& path, const Parser& parseLine);
    /// Replaces this table's file under the active root. False, and logged, when it cannot be written.
    bool writeTable(std::string_view bytes) const;
};

} // namespace QV::Data
