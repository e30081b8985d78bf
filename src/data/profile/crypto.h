#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

/// Turns the text of a save file into Base64 that only the game's pass phrase and this install's salt open
/// again, and back. The key comes from PBKDF2 (HMAC-SHA1, 1000 rounds) and encrypts with AES-256-CBC under
/// a fresh vector, which is stored in front of the cipher text:
///
///     4 bytes: the vector's length, little-endian (16) | the vector | the cipher text, PKCS#7 padded
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Throws `std::invalid_argument` naming "plainText" or "sharedSecret" when either is empty.
    static std::string EncryptStringAES(const std::string& plainText, const std::string& sharedSecret);

    /// Throws `std::invalid_argument` naming "cipherText" or "sharedSecret" when either is empty, and
    /// `std::runtime_error` for text that is no Base64, lacks its vector or does not decrypt, which is what a
    /// wrong pass phrase or salt nearly always gives.
    static std::string DecryptStringAES(const std::string& cipherText, const std::string& sharedSecret);

    /// The MD5 digest of the bytes, as 32 lower-case hexadecimal digits. A checksum, not a secret.
    static std::string Md5Hex(std::string_view bytes);

    /// A block written as its 32-bit little-endian length and then its bytes.
    static Bytes ReadByteArray(std::istream& stream);

    /// Until this is called the key is made with the package's "DefaultSalt". Call it on the main thread,
    /// before anything is encrypted or decrypted.
    static void setSalt(Bytes salt);
    static const Bytes& salt();

private:
    static inline Bytes _salt;
};
