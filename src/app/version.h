/*
 * Declares the version text that main prints for --version.
 */
#pragma once

#include <string_view>

std::string_view gameVersion();
