/*
 * Reads an exported match record and extracts the serialized record from it. parse takes the
 * fields from the JSON and leaves `content` packed; serializedRecord unpacks it if the version
 * calls for that, cuts out the part after the file name and decodes it.
 */
#include "screens/rec/record_data.h"

#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"
#include "framework/util/json_numbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

constexpr std::string_view recordSuffix = ".so";

/// A number of the object, 0 when it lacks it.
int member(const nlohmann::json& object, const char* name) {
    try {
        return QV::Util::wholeNumber(object, name, 0);
    } catch (const std::logic_error& error) {
        throw std::invalid_argument(fmt::format("not a match record: its {}: {}", name, error.what()));
    }
}

} // namespace

RecordData RecordData::parse(std::string_view json) {
    try {
        const nlohmann::json object = nlohmann::json::parse(json);
        RecordData data;
        data.group = member(object, "group");
        data.fps = member(object, "fps");
        data.version = member(object, "version");
        // A missing key gives an empty string, but a value that is not a string throws, which the
        // handler below turns into std::invalid_argument.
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
    // For "m1.soQUJD.so" the name ends at 2, `from` is 5 and `to` is 9, so "QUJD" is decoded to
    // "ABC". Without a second suffix, npos as the length takes the rest of the text.
    return Base64::Decode(std::string_view(text).substr(from, to == std::string::npos ? to : to - from));
}
