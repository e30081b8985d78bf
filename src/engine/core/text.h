#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text handling that is the same in every locale.
namespace engine {

/// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string> split(std::string_view text, char separator);

std::string lowerCase(std::string_view text);

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

/// The whole text as a decimal number. Blanks around it and a leading "+" are allowed.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

} // namespace engine
