#pragma once

#include "engine/scene/operation.h"

#include <optional>
#include <string>
#include <string_view>

/// The read-only folder that the game ships with.
namespace engine::package {

/// The full path of a file or folder in it.
std::string path(std::string_view name);

/// A member of its "settings.json", as text. Throws, naming the member, when it is not there. Any thread.
std::string setting(std::string_view name);

struct FileContents {
    std::string bytes;
    std::string error; ///< Empty when the file was read.
};

/// Reads a file, given by its full path, by the next frame.
std::shared_ptr<Request<FileContents>> readAsync(std::string fullPath);

} // namespace engine::package
