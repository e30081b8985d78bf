#pragma once

#include <mutex>
#include <optional>
#include <string>

/// Where the game's files are on this device, and which install this is. The writable folder is the
/// persistent root on every platform, the desktop's included.
class DeviceInfo {
public:
    /// The writable folder: saves, the unpacked archives and the tables.
    static std::string PersistRootPath();
    /// A file or folder in the writable folder.
    static std::string PersisitFullPath(const std::string& name);
    /// The package's read-only folder of archives and "Engine.cfg".
    static std::string StreamingPath();

    static std::string GetDocumentsPath() { return PersistRootPath(); }
    static std::string GetWPDocumentsPath() { return {}; }

    /// The system's own identifier of the device.
    static std::string GetDeviceUniqueID();
    /// The identity of this install, made on first use: 32 lower-case hexadecimal digits.
    static std::string GUID();
};

/// The random identifier of this install, kept in "id.bin" in the writable folder and handed out as its
/// MD5 digest. The file holds the identifier's 36 characters (8-4-4-4-12 lower-case hexadecimal digits)
/// and nothing else.
class UniqueGUID {
public:
    static constexpr const char* UNIQUE_NAME = "id.bin";

    static UniqueGUID& getInstance();

    bool isExist() const;
    /// Read from "id.bin", or made and stored there when there is none; the same for the rest of the
    /// process. Throws, naming the file, when it cannot be read or written.
    std::string getUniqueIdetify();

    std::string ReadUniqueIdentify() const;
    /// A new identifier, stored so that a crash leaves either the old file or the whole new one.
    std::string GenerateUniqueIdentify() const;

    const std::string UNIQUE_PATH;

private:
    UniqueGUID();

    std::mutex mutex;
    std::optional<std::string> _unique;
};

/// MD5 digests, as hexadecimal text.
class MessageDigest_Algorithm {
public:
    /// Of the text's UTF-8 bytes, in lower case.
    static std::string getMd5Hash(const std::string& input);
    /// Whether `hash` is the digest of `input`, in either case.
    static bool verifyMd5Hash(const std::string& input, const std::string& hash);
    /// Of a file's bytes, in upper case; empty when the file cannot be read.
    static std::string getFileMd5Hash(const std::string& pathName);
};
