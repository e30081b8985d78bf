#pragma once

#include "data/profile/data_object.h"
#include "data/profile/local_user.h"

/// The save file "usr.bin" of the player's record, in the writable folder.
class LocalUserData final : public DataObject {
public:
    static constexpr const char* FILE_NAME = "usr.bin";

    Relevant KindOfRelevant() const override { return Relevant::DeviceRelevant; }
    std::string localFileName() const override { return FILE_NAME; }

    /// {"user": {the record's members, by their field names}, "Path": ...}. Text outside ASCII is escaped.
    std::string toJson() const override;
    /// A "user" that is missing or null leaves `user` empty.
    void fromJson(std::string_view text) override;
    std::unique_ptr<DataObject> blank() const override { return std::make_unique<LocalUserData>(); }

    std::optional<LocalUser> user;
};
