/*
 * Tests a stream copy that works through a buffer supplied by the caller, which must hold at least
 * 128 bytes: 127 are refused and 128 will do.
 */
#include "framework/compression/stream_utils.h"

#include <gmock/gmock.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using testing::HasSubstr;

// Gives the refusal's message, or an empty string when the copy went through. Other exception
// types pass on and fail the test.
std::string copyFailure(std::istream* source, std::ostream* destination, std::span<char> buffer) {
    try {
        StreamUtils::Copy(source, destination, buffer);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(StreamUtils, NamesAMissingOrTooSmallArgument) {
    std::istringstream source("abc");
    std::ostringstream destination;
    std::vector<char> buffer(127);
    EXPECT_THAT(copyFailure(nullptr, &destination, buffer), HasSubstr("source"));
    EXPECT_THAT(copyFailure(&source, nullptr, buffer), HasSubstr("destination"));
    EXPECT_THAT(copyFailure(&source, &destination, {}), HasSubstr("buffer"));
    EXPECT_THAT(copyFailure(&source, &destination, buffer), HasSubstr("Buffer is too small (buffer)"));
    // The arguments are checked before anything is written.
    EXPECT_EQ(destination.str(), "");
}

TEST(StreamUtils, CopiesEverythingThroughTheSmallestBuffer) {
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += "line " + std::to_string(line) + "\n";
    // The text is 790 bytes long: six full buffers and a rest of 22.
    std::istringstream source(text);
    std::ostringstream destination;
    std::vector<char> buffer(128);
    StreamUtils::Copy(&source, &destination, buffer);
    EXPECT_EQ(destination.str(), text);
}

} // namespace
