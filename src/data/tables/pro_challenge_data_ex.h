#pragma once

#include "data/messages/table_rows.h"

#include <string>

/// One entry of the list of recorded matches.
struct RecSimpleInfo {
    RecSimpleInfo() = default;
    /// Reads the name and the level out of a recording's file name.
    explicit RecSimpleInfo(const std::string& fullPath);

    std::string name;      ///< when it was recorded, or the first part of the file's name
    std::string file_name; ///< the full path
    int field_ID = 0;      ///< the level; 0 when the file's name does not say
};

namespace QV::Data {

/// A level's row with a recording of that level. It has no wire form.
struct ProChallengeDataEx : ProChallengeData {
    void create(const RecSimpleInfo& sample, const ProChallengeData& row) {
        ProChallengeData::operator=(row);
        recSample = sample;
    }

    RecSimpleInfo recSample;
};

} // namespace QV::Data
