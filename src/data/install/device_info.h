#pragma once

#include <string>

/// Where the game's files are on this device, and which device it is.
class DeviceInfo {
public:
    /// The writable folder.
    static std::string PersistRootPath();
    static std::string PersisitFullPath(const std::string& name);
    /// The package's read-only folder of archives.
    static std::string StreamingPath();

    static std::string GetDocumentsPath();
    static std::string GetWPDocumentsPath() { return {}; }

    /// The system's own identifier of the device.
    static std::string GetDeviceUniqueID();
    /// The identity of this install, made on first use.
    static std::string GUID();
};
