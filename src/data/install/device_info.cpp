/*
 * Resolves paths in the writable folder and the package, and gives this install a lasting
 * identity. The identity starts as a random text in a file; callers get the digest of that text,
 * which is kept in memory after the first request. The path helpers come first in this chain,
 * since the identity file's place is worked out from them.
 */
#include "data/install/device_info.h"

#include "data/profile/crypto.h"
#include "engine/assets/package.h"
#include "engine/core/files.h"
#include "engine/host/host.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <random>

namespace {

/// The package's folder that a phone would keep inside its application package.
constexpr const char* streamingFolder = "StreamingAssets";

/// A random identifier of the 8-4-4-4-12 form, marked as random by its version and variant digits.
std::string newIdentifier() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(entropy());
    // The masks keep the random low bits: 0xab becomes 0x4b here, and 0xff in byte 8 becomes 0xbf.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    std::string text;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Dashes before bytes 4, 6, 8 and 10 split the 32 digits into groups of 8, 4, 4, 4 and 12.
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[index]);
    }
    return text;
}

std::string lowerCase(std::string text) {
    // The parameter is unsigned because `tolower` is undefined for negative values other than
    // `EOF`.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

std::string upperCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

} // namespace

std::string DeviceInfo::PersistRootPath() {
    return engine::host().dataFolder();
}

std::string DeviceInfo::PersisitFullPath(const std::string& name) {
    // An absolute `name` would replace the root in this join, so names must be relative.
    return (std::filesystem::path(PersistRootPath()) / name).string();
}

std::string DeviceInfo::StreamingPath() {
    return engine::package::path(streamingFolder);
}

std::string DeviceInfo::GetDeviceUniqueID() {
    return engine::host().deviceId();
}

std::string DeviceInfo::GUID() {
    return UniqueGUID::getInstance().getUniqueIdetify();
}

UniqueGUID::UniqueGUID() : UNIQUE_PATH(DeviceInfo::PersisitFullPath(UNIQUE_NAME)) {}

UniqueGUID& UniqueGUID::getInstance() {
    // The object is never deleted, so it can still be used while other statics are being
    // destroyed.
    static UniqueGUID* const _guid = new UniqueGUID;
    return *_guid;
}

bool UniqueGUID::isExist() const {
    return std::filesystem::exists(UNIQUE_PATH);
}

std::string UniqueGUID::getUniqueIdetify() {
    const std::lock_guard lock(mutex);
    // If reading or storing throws, `_unique` stays empty and the next call tries again.
    if (!_unique)
        _unique = isExist() ? ReadUniqueIdentify() : GenerateUniqueIdentify();
    return *_unique;
}

std::string UniqueGUID::ReadUniqueIdentify() const {
    // The digest covers the file's whole content, so even an added line break would change the
    // identity.
    return MessageDigest_Algorithm::getMd5Hash(engine::readFile(UNIQUE_PATH));
}

std::string UniqueGUID::GenerateUniqueIdentify() const {
    const std::string identifier = newIdentifier();
    // Storing comes before the digest is returned: a failed write throws, and no identity is given
    // out that the next start could not find.
    engine::writeFileAtomically(UNIQUE_PATH, identifier);
    return MessageDigest_Algorithm::getMd5Hash(identifier);
}

std::string MessageDigest_Algorithm::getMd5Hash(const std::string& input) {
    return Crypto::Md5Hex(input);
}

bool MessageDigest_Algorithm::verifyMd5Hash(const std::string& input, const std::string& hash) {
    // Only `hash` needs lowering, as the computed digest is in lower case already.
    return getMd5Hash(input) == lowerCase(hash);
}

std::string MessageDigest_Algorithm::getFileMd5Hash(const std::string& pathName) {
    try {
        return upperCase(Crypto::Md5Hex(engine::readFile(pathName)));
    } catch (const std::exception&) {
        return {};
    }
}
