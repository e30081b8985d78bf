#pragma once

#include "support/machine_tools.h"

#include <algorithm>
#include <cstdlib>
#include <string>

/// Runs the machine's own `openssl` on files of the test's temporary folder, so that a test hears an
/// independent verdict on our save files. Throws when it fails.
inline std::string runOpenssl(const std::string& arguments) {
    return runTool("openssl " + arguments);
}

inline bool hasOpenssl() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

inline std::string hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

/// The AES key of our save files, as `openssl kdf` derives it: PBKDF2 with HMAC-SHA1 and 1000 rounds.
inline std::string opensslKey(const std::string& passPhrase, const std::string& salt) {
    std::string key = runOpenssl("kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:" + passPhrase +
                                 " -kdfopt hexsalt:" + hex(salt) + " -kdfopt iter:1000 PBKDF2");
    std::erase_if(key, [](char letter) { return letter == ':' || letter == '\n'; });
    return key;
}
