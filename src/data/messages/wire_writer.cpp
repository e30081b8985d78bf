/*
 * Encodes messages as Protobuf wire bytes appended to one growing string. A field goes out as a
 * tag and then its value; a nested message is first written whole by an inner writer, because its
 * length must stand before its bytes. The scalar overloads drop zeros, while enumeration() writes
 * whatever value it is given, so its callers decide what to leave out.
 */
#include "data/messages/wire_writer.h"

#include "data/messages/kiln_serialize.h"

#include <fmt/core.h>
#include <google/protobuf/wire_format_lite.h>

#include <array>

namespace QV::Protobuf::wire {
namespace {

using Format = google::protobuf::internal::WireFormatLite;
using Coder = google::protobuf::io::CodedOutputStream;

/// Room for the longest varint, or for a tag and a float.
using Scratch = std::array<std::uint8_t, 10>;

} // namespace

void Writer::write(const ProEnvelope& envelope) {
    std::visit(
        [this]<class Kind>(const Kind& record) {
            if constexpr (bodyField<Kind> != 0)
                nested(bodyField<Kind>, record);
            write<ProRecord>(record);
        },
        envelope);
}

void Writer::field(int number, int value) {
    if (value == 0)
        return;
    varint(Format::MakeTag(number, Format::WIRETYPE_VARINT));
    // Widened with its sign, so a negative number takes ten bytes, which is the form Protobuf
    // gives an int32.
    varint(std::int64_t{value});
}

void Writer::field(int number, float value) {
    if (value == 0)
        return;
    Scratch scratch;
    out.append(scratch.data(), Format::WriteFloatToArray(number, value, scratch.data()));
}

void Writer::field(int number, const ProText& text) {
    if (text.present())
        delimited(number, text);
}

void Writer::enumeration(int number, int value, EnumRange range) {
    varint(Format::MakeTag(number, Format::WIRETYPE_VARINT));
    // The tag is already in `out` here, so the position reported lies just behind it.
    if (!range.holds(value))
        throw WireError(fmt::format("No wire-value is mapped to the enum {}.{} at position {}", range.name,
                                    value, position()));
    varint(value);
}

void Writer::delimited(int number, std::string_view payload) {
    varint(Format::MakeTag(number, Format::WIRETYPE_LENGTH_DELIMITED));
    varint(payload.size());
    out += payload;
}

void Writer::varint(std::uint64_t value) {
    Scratch scratch;
    out.append(scratch.data(), Coder::WriteVarint64ToArray(value, scratch.data()));
}

} // namespace QV::Protobuf::wire
