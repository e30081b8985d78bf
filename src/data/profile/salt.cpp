/*
 * Keeps the random bytes of the save files' salt on disk: getSalt reads the file when it exists
 * and otherwise draws and stores a new one.
 */
#include "data/profile/salt.h"

#include "data/install/device_info.h"
#include "data/profile/pseudo_random.h"
#include "engine/core/files.h"

#include <algorithm>
#include <filesystem>

salt::salt() : saltPath(DeviceInfo::PersisitFullPath(SALT_NAME)) {}

Crypto::Bytes salt::getSalt() const {
    return isSaltExist() ? readSalt() : generateSalt();
}

bool salt::isSaltExist() const {
    return std::filesystem::exists(saltPath);
}

Crypto::Bytes salt::generateSalt() const {
    Crypto::Bytes made = PseudoRandom::getInstance().generateRandom(SALT_LENGTH);
    // Stored before it is returned: if the write throws, no caller gets a salt that the disk
    // lacks.
    engine::writeFileAtomically(saltPath, std::string(made.begin(), made.end()));
    return made;
}

Crypto::Bytes salt::readSalt() const {
    const std::string stored = engine::readFile(saltPath);
    Crypto::Bytes bytes(SALT_LENGTH, 0);
    // Of a longer file only the first 14 bytes count.
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), SALT_LENGTH), bytes.begin());
    return bytes;
}
