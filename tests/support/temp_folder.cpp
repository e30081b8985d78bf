/*
 * Makes a uniquely named folder under the system's temporary directory, resolves names against it
 * for reading and writing, and deletes the whole tree with the object.
 */
#include "support/temp_folder.h"

#include "engine/core/files.h"

#include <cstdlib>
#include <stdexcept>

namespace support {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "nockpoint-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern is the real path only after it succeeds.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    root = pattern;
}

TempFolder::~TempFolder() {
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TempFolder::write(std::string_view name, std::string_view bytes) const {
    std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    engine::writeFile(file, bytes);
    return file;
}

std::string TempFolder::read(std::string_view name) const {
    return engine::readFile(root / name);
}

} // namespace support
