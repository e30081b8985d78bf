#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QV::Data {

/// A table that is read from a file once, at start-up, and only looked at afterwards.
class ConfigBase {
public:
    virtual ~ConfigBase() = default;

    virtual std::string configFileName() const = 0;
    /// The file's path from the data root.
    virtual std::string configPath() const;

    /// False when the file is missing or damaged; the rows before the damage are kept.
    /// Throws when the file is there and cannot be opened.
    virtual bool loadFromConfig() = 0;

    /// Where a table's file is: in the writable folder if it has been installed there, else in the package.
    static std::string getBasePath(const std::string& fName);
    /// The root that holds the active tables.
    static std::string getBasePath();
    /// The folder of the A/B group's own tables, from the data root.
    static std::string versionPath();

    /// The A/B group of this install.
    static inline int curVersion = 0;

protected:
    using Parser = std::function<void(std::string_view)>;

    /// Hands the file's bytes to `parse`, with the outcomes of `loadFromConfig`.
    static bool readTable(const std::string& path, const Parser& parse);
    /// Hands over one line at a time, up to the first empty one.
    static bool readLines(const std::string& path, const Parser& parseLine);
    /// Replaces this table's file.
    bool writeTable(std::string_view bytes) const;
};

} // namespace QV::Data
