#include "screens/rec/record_data.h"

#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::string_view recordSuffix = ".so";

using Limits = std::numeric_limits<int>;

/// The object's member `key` as an `int`, or `fallback` when it lacks it. A fraction loses its part after the
/// point; a number that no `int` holds, or anything but a number, throws.
int wholeNumber(const nlohmann::json& object, const char* key, int fallback) {
    const auto member = object.find(key);
    if (member == object.end())
        return fallback;
    if (member->is_number_unsigned()) {
        if (member->get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max()))
            return static_cast<int>(member->get<std::uint64_t>());
    } else if (member->is_number_integer()) {
        const auto number = member->get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max())
            return static_cast<int>(number);
    } else if (member->is_number_float()) {
        const auto number = member->get<double>();
        if (number > Limits::min() - 1.0 && number < Limits::max() + 1.0)
            return static_cast<int>(number);
    }
    throw std::invalid_argument(std::string("not a match record: its ") + key + " is " + member->dump());
}

} // namespace

RecordData RecordData::parse(std::string_view json) {
    try {
        const nlohmann::json object = nlohmann::json::parse(json);
        RecordData data;
        data.group = wholeNumber(object, "group", 0);
        data.fps = wholeNumber(object, "fps", 0);
        data.version = wholeNumber(object, "version", 0);
        data.content = object.value("content", std::string());
        return data;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("not a match record: ") + error.what());
    }
}

std::optional<std::string> RecordData::serializedRecord() const {
    const std::string text = version >= firstPackedVersion ? GZip::Decompress(content) : content;
    // The text is the file's name, then the record; the record ends at a further ".so" if there is one.
    const std::size_t nameEnd = text.find(recordSuffix);
    if (nameEnd == std::string::npos)
        return std::nullopt;
    const std::size_t from = nameEnd + recordSuffix.size();
    const std::size_t to = text.find(recordSuffix, from);
    return Base64::Decode(std::string_view(text).substr(from, to == std::string::npos ? to : to - from));
}
