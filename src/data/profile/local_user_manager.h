#pragma once

#include "data/profile/local_user_data.h"

#include <string>

class LocalIOManager;

/// Loads the player's record, with the starting equipment where it lacks any, and saves it encrypted.
class LocalUserManager {
public:
    static constexpr int DefaultBow = 100;
    static constexpr int DefaultArrow = 100;
    static constexpr int DefaultCrossHair = 100;
    static constexpr int DefaultArm = 1;

    /// Throws when the save files' salt cannot be had.
    LocalUserManager();

    /// The saved record, or a new one. A file that cannot be read is kept beside it as "usr.bin.bad" (or
    /// "usr.bin.bad.1" and on, never over an earlier one) before the new record begins, so the next save
    /// loses nothing. Writes nothing else.
    LocalUserData load() const;

    /// A current piece of 0 becomes the starting one, and a missing owned list holds just that.
    static void makeDefaultValue(LocalUser& user);

    /// False, and logged, when the file was not written.
    bool save(LocalUserData& data) const;

private:
    static LocalUser newRecord();
    void keepUnreadable(const std::string& path) const;

    LocalIOManager& ioMgr;
};
