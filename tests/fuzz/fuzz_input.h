#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

/// The bytes that the fuzzer hands over, as the text that the readers take.
inline std::string_view fuzzInput(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs one reader on the input. A reader may refuse damaged bytes with an exception of the standard
/// kind, and that is its whole contract; anything else, a crash included, is a finding.
template <class Read>
void refusesOrReads(Read read) {
    try {
        read();
    } catch (const std::exception&) {
    }
}
