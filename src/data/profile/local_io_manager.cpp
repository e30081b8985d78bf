/*
 * Picks the folder for each save object and leaves the file work to SharedPrefs. Reading and both
 * ways of writing take their path from pathOf(), where an empty result means that there is no
 * folder and the operation fails. The lock in getInstance() covers only the making of the single
 * manager, not its later use.
 */
#include "data/profile/local_io_manager.h"

#include "engine/core/log.h"

#include <filesystem>
#include <mutex>

LocalIOManager& LocalIOManager::getInstance(const std::string& basePath) {
    static std::mutex making;
    static std::unique_ptr<LocalIOManager> dsManager;
    const std::lock_guard lock(making);
    // If the constructor throws, the pointer stays null and the next call tries again. make_unique
    // could not reach the private constructor.
    if (!dsManager)
        dsManager.reset(new LocalIOManager(basePath));
    return *dsManager;
}

LocalIOManager::LocalIOManager(std::string basePath) : baseNonAccountPath(std::move(basePath)) {}

std::string LocalIOManager::pathOf(const DataObject& object) const {
    const std::string& folder = object.KindOfRelevant() == DataObject::Relevant::DeviceRelevant
                                    ? baseNonAccountPath
                                    : baseAccountPath;
    // Without a folder the file would land wherever the process happens to run.
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / object.localFileName()).string();
}

bool LocalIOManager::WriteToLocalFileSystem(DataObject& toBeSaved, bool crypto) {
    return write(toBeSaved, crypto, SharedPrefs::FileMode::CreateOrTruncate);
}

bool LocalIOManager::AppendToLocalFileSystem(DataObject& toBeSaved, bool crypto) {
    return write(toBeSaved, crypto, SharedPrefs::FileMode::Append);
}

bool LocalIOManager::write(DataObject& toBeSaved, bool crypto, SharedPrefs::FileMode mode) {
    toBeSaved.Path = pathOf(toBeSaved);
    if (toBeSaved.Path.empty()) {
        engine::log::error("The save file {} was not written: it has no folder", toBeSaved.localFileName());
        return false;
    }
    return prefs.saveValue(toBeSaved, crypto, mode);
}

std::unique_ptr<DataObject> LocalIOManager::ReadFromLocalFileSystem(const DataObject& tobeLoaded,
                                                                    bool decrypto) {
    const std::string path = pathOf(tobeLoaded);
    // With an error_code exists() does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code missing;
    if (path.empty() || !std::filesystem::exists(path, missing))
        return nullptr;
    // Loading into a new object leaves the fields of `tobeLoaded` alone, and a failed load is
    // simply dropped.
    std::unique_ptr<DataObject> loaded = tobeLoaded.blank();
    if (!prefs.loadValue(path, *loaded, decrypto))
        return nullptr;
    return loaded;
}
