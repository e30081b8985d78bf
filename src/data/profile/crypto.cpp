/*
 * Encrypts and decrypts text under a key made from a pass phrase and the shared salt, and computes
 * MD5 digests. Both directions derive the key anew, set up an OpenSSL context and push the whole
 * text through runCipher(). Encryption puts the vector and its length before the cipher text and
 * encodes it all as Base64; decryption takes that apart in reverse. The salt is static state, so a
 * text needs the same salt at decryption as at encryption.
 */
#include "data/profile/crypto.h"

#include "engine/assets/package.h"
#include "framework/compression/base64.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Another number of rounds yields another key, so texts encrypted before the change would no
// longer decrypt.
constexpr int keyRounds = 1000;
constexpr int keyLength = 32;
constexpr int vectorLength = 16;
constexpr int lengthBytes = 4;

using Key = std::array<unsigned char, keyLength>;

struct FreeCipher {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, FreeCipher>;

/// Wipes the key however the function that holds it ends.
struct WipedKey {
    Key bytes{};
    // A plain memset on memory that is about to die may be optimised away; OPENSSL_cleanse is not.
    ~WipedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

void requireText(const std::string& text, const char* name) {
    if (text.empty())
        throw std::invalid_argument(std::string("the argument \"") + name + "\" is empty");
}

void deriveKey(const std::string& sharedSecret, Key& key) {
    const Crypto::Bytes& salt = Crypto::salt();
    if (PKCS5_PBKDF2_HMAC(sharedSecret.data(), static_cast<int>(sharedSecret.size()), salt.data(),
                          static_cast<int>(salt.size()), keyRounds, EVP_sha1(), keyLength, key.data()) != 1)
        throw std::runtime_error("cannot derive the key of a save file");
}

Cipher newCipher() {
    Cipher cipher(EVP_CIPHER_CTX_new());
    if (!cipher)
        throw std::runtime_error("cannot make a cipher");
    return cipher;
}

/// Runs the whole of `input` through a cipher set up for one direction.
std::string runCipher(EVP_CIPHER_CTX* cipher, std::string_view input, const char* failure) {
    // Padding adds up to one block when encrypting: 16 bytes of input become 32, and so do 20. The
    // buffer has that room from the start and is cut to the true length at the end.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int closing = 0;
    // The final call handles the last block, whose bytes go right behind the `written` ones. When
    // decrypting it also checks the padding, which is where a wrong key mostly shows.
    if (EVP_CipherUpdate(cipher, out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(cipher, out + written, &closing) != 1)
        throw std::runtime_error(failure);
    output.resize(written + closing);
    return output;
}

std::string littleEndian(std::uint32_t value) {
    std::string bytes(lengthBytes, '\0');
    // Lowest byte first, whatever the machine's own order: 16 gives the bytes 16, 0, 0, 0.
    for (int index = 0; index < lengthBytes; ++index)
        bytes[index] = static_cast<char>(value >> (8 * index));
    return bytes;
}

} // namespace

std::string Crypto::EncryptStringAES(const std::string& plainText, const std::string& sharedSecret) {
    requireText(plainText, "plainText");
    requireText(sharedSecret, "sharedSecret");
    WipedKey key;
    deriveKey(sharedSecret, key.bytes);

    // A fresh vector from the system's secure source for every text.
    std::array<unsigned char, vectorLength> vector{};
    if (RAND_bytes(vector.data(), vectorLength) != 1)
        throw std::runtime_error("cannot draw the vector of a save file");
    const Cipher cipher = newCipher();
    if (EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(), vector.data()) != 1)
        throw std::runtime_error("cannot set up the encryption of a save file");

    std::string layout = littleEndian(vectorLength);
    layout.append(reinterpret_cast<const char*>(vector.data()), vector.size());
    layout += runCipher(cipher.get(), plainText, "cannot encrypt a save file");
    return Base64::Encode(layout);
}

std::string Crypto::DecryptStringAES(const std::string& cipherText, const std::string& sharedSecret) {
    requireText(cipherText, "cipherText");
    requireText(sharedSecret, "sharedSecret");
    WipedKey key;
    deriveKey(sharedSecret, key.bytes);

    std::string layout;
    try {
        layout = Base64::Decode(cipherText);
    } catch (const std::invalid_argument& error) {
        // Callers take `std::invalid_argument` to mean an empty argument, so a bad encoding is
        // thrown on as a runtime_error.
        throw std::runtime_error(std::string("the save is no Base64: ") + error.what());
    }
    std::istringstream stream(layout);
    const Bytes vector = ReadByteArray(stream);
    // Checked before the set-up, which reads 16 bytes from the bare pointer and cannot tell how
    // many there are.
    if (vector.size() != vectorLength)
        throw std::runtime_error("the save's vector is not 16 bytes long");
    const Cipher cipher = newCipher();
    if (EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(), vector.data()) != 1)
        throw std::runtime_error("cannot set up the decryption of a save file");
    // ReadByteArray() leaves the stream just behind the vector, at 4 + 16 = 20. The offset holds
    // for `layout` too, because the stream was made from it.
    const auto rest = static_cast<std::size_t>(stream.tellg());
    return runCipher(cipher.get(), std::string_view(layout).substr(rest),
                     "the save does not decrypt: another pass phrase or salt, or damaged");
}

Crypto::Bytes Crypto::ReadByteArray(std::istream& stream) {
    std::array<unsigned char, lengthBytes> header{};
    if (!stream.read(reinterpret_cast<char*>(header.data()), lengthBytes))
        throw std::runtime_error("Stream did not contain properly formatted byte array");
    std::uint32_t length = 0;
    // Starts at the highest byte, so that each shift makes room for the next lower one: 16, 0, 0,
    // 0 gives 16 again.
    for (int index = lengthBytes - 1; index >= 0; --index)
        length = (length << 8) | header[index];
    // The length comes from the file, so it is checked against what is left before anything is made.
    const std::streampos here = stream.tellg();
    // Measured by jumping to the end and back, so the stream has to be seekable.
    stream.seekg(0, std::ios::end);
    const std::streamoff left = stream.tellg() - here;
    stream.seekg(here);
    if (left < 0 || static_cast<std::uint64_t>(left) < length)
        throw std::runtime_error("Did not read byte array properly");
    Bytes block(length);
    if (!stream.read(reinterpret_cast<char*>(block.data()), length))
        throw std::runtime_error("Did not read byte array properly");
    return block;
}

void Crypto::setSalt(Bytes salt) {
    _salt = std::move(salt);
}

const Crypto::Bytes& Crypto::salt() {
    // An empty salt counts as unset: after setSalt() with no bytes, the next call brings the
    // package's default back. The default is kept in `_salt`, so the first call may write to the
    // shared state.
    if (_salt.empty()) {
        const std::string fallback = engine::package::setting("DefaultSalt");
        _salt.assign(fallback.begin(), fallback.end());
    }
    return _salt;
}

std::string Crypto::Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        // The high half comes first, and a zero half is kept: 0x0F becomes "0f".
        text += hexDigits[digest[index] >> 4];
        text += hexDigits[digest[index] & 0xF];
    }
    return text;
}
