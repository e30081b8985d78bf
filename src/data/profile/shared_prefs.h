#pragma once

#include "data/profile/crypto.h"
#include "data/profile/data_object.h"

#include <string>
#include <string_view>
#include <vector>

/// Writes save files as JSON text, encrypted or plain, and reads them back.
class SharedPrefs {
public:
    enum class FileMode { CreateOrTruncate, Append };

    /// Installs this install's salt (see `salt`) for every save file. Throws when "salt.bin" can be neither
    /// read nor made.
    SharedPrefs();

    /// Writes `obj` to `obj.Path`. A replaced file is written whole or not at all. False, and logged, when
    /// it cannot be written.
    bool saveValue(const DataObject& obj, bool encrypt, FileMode mode) const;

    /// Fills `into` from the file. False, and logged as a warning, when the file is missing, unreadable,
    /// does not decrypt or holds no such object.
    bool loadValue(const std::string& path, DataObject& into, bool decrypt) const;

    /// One object of `T` from each line of UTF-8 text, up to the end; lines that do not parse are left out.
    template <class T>
    static std::vector<T> loadValue(std::string_view memory);

    /// The pass phrase of encrypted files: the package's setting "SharedSecret".
    static std::string SharedSecret();

private:
    Crypto::Bytes _salt;
};

template <class T>
std::vector<T> SharedPrefs::loadValue(std::string_view memory) {
    std::vector<T> objects;
    while (!memory.empty()) {
        const std::size_t end = memory.find('\n');
        std::string_view line = memory.substr(0, end);
        memory.remove_prefix(end == std::string_view::npos ? memory.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        try {
            T object;
            object.fromJson(line);
            objects.push_back(std::move(object));
        } catch (const std::exception&) {
            // A line that does not parse holds nothing to keep.
        }
    }
    return objects;
}
