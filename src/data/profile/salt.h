#pragma once

#include "data/profile/crypto.h"

#include <string>

/// The salt of this install's save files, made once and kept in "salt.bin". Losing the file makes the old
/// saves unreadable, so it is written whole or not at all.
class salt {
public:
    static constexpr const char* SALT_NAME = "salt.bin";
    static constexpr int SALT_LENGTH = 14;

    salt();

    /// The stored salt, or a new one that is stored now. Throws, naming the file, when it cannot be read or
    /// written. A file shorter than the salt leaves its last bytes zero.
    Crypto::Bytes getSalt() const;

    bool isSaltExist() const;
    Crypto::Bytes generateSalt() const;
    Crypto::Bytes readSalt() const;

private:
    std::string saltPath;
};
