/*
 * Loads a library by name and checks both ends of a lookup: a library or entry point that cannot
 * be found throws an error naming it, and one that is found can be called.
 */
#include "sdk/native_library.h"

#include "sdk/vombrel_api.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using testing::HasSubstr;

// Gives an empty text when the lookup succeeds, so a check for part of a message then fails.
std::string failureOf(NativeLibrary& library, std::string_view entry) {
    try {
        library.entry<void()>(entry);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(NativeLibrary, AMissingLibraryFailsEveryCallAndNamesItsFile) {
    NativeLibrary missing("vombrelsdk_absent");
    EXPECT_THAT(failureOf(missing, "voMainLoop"), HasSubstr("libvombrelsdk_absent.so"));
    // Tried again, not remembered as missing.
    EXPECT_THAT(failureOf(missing, "voMainLoop"), HasSubstr("libvombrelsdk_absent.so"));
}

TEST(NativeLibrary, FindsTheStandInByNameAndNamesAMissingEntryPoint) {
    NativeLibrary library("vombrelsdk");
    EXPECT_THAT(failureOf(library, "voNoSuchEntry"), HasSubstr("has no entry point voNoSuchEntry"));
    auto& first = library.entry<decltype(voGetFirstAppVersion)>("voGetFirstAppVersion");
    // Compares addresses, so both lookups must lead to the same function.
    EXPECT_EQ(&first, &library.entry<decltype(voGetFirstAppVersion)>("voGetFirstAppVersion"));
    EXPECT_EQ(first(), 1);
    EXPECT_THAT(failureOf(library, "voNoSuchEntry"), HasSubstr("voNoSuchEntry"));
}

} // namespace
