/*
 * Turns the encrypted save file into a player's record and back, through one LocalIOManager. What
 * load returns has passed through makeDefaultValue, whether it was read or newly made. When the
 * file is there but gives no record, keepUnreadable moves it aside before newRecord supplies a
 * fresh one.
 */
#include "data/profile/local_user_manager.h"

#include "data/install/device_info.h"
#include "data/profile/local_io_manager.h"
#include "engine/core/log.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view unreadableSuffix = ".bad";

void fill(int& current, LocalUser::Owned& owned, int starting) {
    // The two halves are filled independently: current 0 with owned {100, 500} and starting 100
    // becomes current 100 and leaves the list alone. A list that is present but empty also stays
    // as it is.
    if (current == 0)
        current = starting;
    if (!owned)
        owned = std::vector<int>{starting};
}

/// The first of "name.bad", "name.bad.1", "name.bad.2" … that is free.
fs::path freePlaceFor(const std::string& path) {
    const fs::path first = path + std::string(unreadableSuffix);
    fs::path place = first;
    // With "usr.bin.bad" and "usr.bin.bad.1" both taken, the loop stops at "usr.bin.bad.2".
    for (int number = 1; fs::exists(place); ++number)
        place = first.string() + "." + std::to_string(number);
    return place;
}

} // namespace

LocalUserManager::LocalUserManager() : ioMgr(LocalIOManager::getInstance(DeviceInfo::PersistRootPath())) {}

LocalUserData LocalUserManager::load() const {
    const LocalUserData wanted;
    if (std::unique_ptr<DataObject> loaded = ioMgr.ReadFromLocalFileSystem(wanted, DataObject::AES_ENCRYPT)) {
        auto& data = static_cast<LocalUserData&>(*loaded);
        // A file that was read but holds no user falls through and is set aside like an unreadable
        // one.
        if (data.user) {
            makeDefaultValue(*data.user);
            return std::move(data);
        }
    }
    const std::string path = ioMgr.pathOf(wanted);
    std::error_code missing;
    // On a first start there is no file, so nothing is moved. The error code keeps a failed lookup
    // from throwing out of load.
    if (!path.empty() && fs::exists(path, missing))
        keepUnreadable(path);
    LocalUserData fresh;
    fresh.user = newRecord();
    return fresh;
}

void LocalUserManager::keepUnreadable(const std::string& path) const {
    try {
        const fs::path kept = freePlaceFor(path);
        fs::rename(path, kept);
        engine::log::warning("The profile {} cannot be read: it is kept as {} and a new profile begins", path,
                             kept.filename().string());
    } catch (const fs::filesystem_error& error) {
        engine::log::error("The profile {} cannot be read, nor kept aside ({}): a new profile begins", path,
                           error.what());
    }
}

LocalUser LocalUserManager::newRecord() {
    LocalUser user;
    // PlayerProxy::GetHeart takes a negative stamp as full hearts with no refill running.
    user.heartUtcTicks = -1;
    user.hand = Hand::RightHand;
    makeDefaultValue(user);
    return user;
}

void LocalUserManager::makeDefaultValue(LocalUser& user) {
    fill(user.cur_bow, user.owned_bow, DefaultBow);
    fill(user.cur_arrow, user.owned_Arrow, DefaultArrow);
    fill(user.cur_cross_hair, user.owned_cross_hair, DefaultCrossHair);
    fill(user.cur_arm, user.owned_arm, DefaultArm);
}

bool LocalUserManager::save(LocalUserData& data) const {
    return ioMgr.WriteToLocalFileSystem(data, DataObject::AES_ENCRYPT);
}
