#pragma once

#include "data/profile/data_object.h"
#include "data/profile/shared_prefs.h"

#include <memory>
#include <string>

/// What a keeper of save files offers.
template <class T>
class ILocalIO {
public:
    virtual ~ILocalIO() = default;

    /// Replaces the object's file. False when it cannot be written.
    virtual bool WriteToLocalFileSystem(T& toBeSaved, bool crypto) = 0;
    virtual bool AppendToLocalFileSystem(T& toBeSaved, bool crypto) = 0;
    /// A new object of `tobeLoaded`'s class from its file, or null when there is no readable file.
    virtual std::unique_ptr<T> ReadFromLocalFileSystem(const T& tobeLoaded, bool decrypto) = 0;
};

/// The one keeper of the game's save files: device files lie in the writable folder, account files in a
/// folder of their own that must be set before they are used.
class LocalIOManager final : public ILocalIO<DataObject> {
public:
    /// The first call makes the manager, with `basePath` as the folder of device files; later calls give
    /// it as it is. Throws, and makes nothing, when the salt cannot be had.
    static LocalIOManager& getInstance(const std::string& basePath);

    void setAccountPath(std::string folder) { baseAccountPath = std::move(folder); }
    void setNonAccountPath(std::string folder) { baseNonAccountPath = std::move(folder); }

    /// Sets `toBeSaved.Path` and writes the file.
    bool WriteToLocalFileSystem(DataObject& toBeSaved, bool crypto) override;
    bool AppendToLocalFileSystem(DataObject& toBeSaved, bool crypto) override;
    std::unique_ptr<DataObject> ReadFromLocalFileSystem(const DataObject& tobeLoaded, bool decrypto) override;

    /// Where the object's file lies; empty for an account file while there is no account folder.
    std::string pathOf(const DataObject& object) const;

private:
    explicit LocalIOManager(std::string basePath);

    bool write(DataObject& toBeSaved, bool crypto, SharedPrefs::FileMode mode);

    std::string baseAccountPath;
    std::string baseNonAccountPath;
    SharedPrefs prefs;
};
