#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A new, empty folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/(std::string_view name) const { return root / name; }

    /// Writes a file, making its folders, and returns its full path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    /// Throws when the file is missing.
    std::string read(std::string_view name) const;

private:
    std::filesystem::path root;
};

} // namespace support
