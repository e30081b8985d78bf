#pragma once

#include <string>
#include <string_view>

/// Whole files at once. Each call throws a `std::system_error` that names the file when it fails.
namespace engine {

std::string readFile(const std::string& path);

void writeFile(const std::string& path, std::string_view bytes);

/// Replaces a file so that a crash or a full disk leaves either all of the old bytes or all of the new.
void writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace engine
