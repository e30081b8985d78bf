#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A match record as the level-end report exports it in JSON: the A/B group, the frame rate, the format's
/// version and the packed text of the record.
struct RecordData {
    /// From this version on `content` is gzip-packed; before it, it is the plain text.
    static constexpr int firstPackedVersion = 21;

    int group = 0;
    int fps = 0;
    int version = 0;
    /// The record's file name followed by the Base64 record, packed from `firstPackedVersion` on.
    std::string content;

    /// Throws `std::invalid_argument` for a text that is no such object.
    static RecordData parse(std::string_view json);
    /// The serialized record that `content` carries; none when it names no ".so" file.
    std::optional<std::string> serializedRecord() const;
};
