/*
 * Moves data objects between memory and files as JSON text, with optional AES encryption. The
 * constructor has to run first, because it hands the salt to Crypto for the whole process. Saving
 * and loading turn exceptions into a logged false, so callers need only check the result.
 */
#include "data/profile/shared_prefs.h"

#include "data/profile/salt.h"
#include "engine/assets/package.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <fstream>
#include <stdexcept>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

void append(const std::string& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    file.close();
    if (!file)
        throw std::runtime_error("cannot append to " + path);
}

} // namespace

SharedPrefs::SharedPrefs() : _salt(salt().getSalt()) {
    Crypto::setSalt(_salt);
}

std::string SharedPrefs::SharedSecret() {
    return engine::package::setting("SharedSecret");
}

bool SharedPrefs::saveValue(const DataObject& obj, bool encrypt, FileMode mode) const {
    try {
        std::string text = obj.toJson();
        // An object without text counts as not saved; an existing file stays untouched and nothing
        // is logged.
        if (text.empty())
            return false;
        if (encrypt)
            text = Crypto::EncryptStringAES(text, SharedSecret());
        // Appending adds to the end in place and puts no separator between texts.
        if (mode == FileMode::Append)
            append(obj.Path, text);
        else
            engine::writeFileAtomically(obj.Path, text);
        return true;
    } catch (const std::exception& error) {
        engine::log::error("The save file {} was not written: {}", obj.Path, error.what());
        return false;
    }
}

bool SharedPrefs::loadValue(const std::string& path, DataObject& into, bool decrypt) const {
    try {
        std::string text = engine::readFile(path);
        // The mark has to go before decryption and parsing, as it belongs to neither the cipher
        // text nor the JSON.
        if (text.starts_with(byteOrderMark))
            text.erase(0, byteOrderMark.size());
        if (decrypt)
            text = Crypto::DecryptStringAES(text, SharedSecret());
        into.fromJson(text);
        return true;
    } catch (const std::exception& error) {
        engine::log::warning("The save file {} cannot be read: {}", path, error.what());
        return false;
    }
}
