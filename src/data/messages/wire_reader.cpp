/*
 * Decodes protocol-buffer bytes one field at a time. `nextField` checks a field's extent, sets it
 * apart in `payload` and moves `rest` past it; the value readers then check the wire type and
 * decode that payload. An envelope is read by the same loop and changes the kind it holds when a
 * body of another kind arrives. Malformed bytes and values out of range throw a `WireError`.
 */
#include "data/messages/wire_reader.h"

#include "data/messages/kiln_serialize.h"

#include <fmt/core.h>
#include <google/protobuf/wire_format_lite.h>

namespace QV::Protobuf::wire {
namespace {

using Format = google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

CodedInputStream streamOver(std::string_view bytes) {
    return CodedInputStream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<int>(bytes.size()));
}

} // namespace

// For the bytes 08 96 01 the tag takes one byte, `payload` becomes 96 01 and `rest` ends up empty.
// SkipField has already gone through the payload, so the later reads do not test their results.
bool Reader::nextField() {
    if (rest.empty())
        return false;
    CodedInputStream stream = streamOver(rest);
    const std::uint32_t tag = stream.ReadTag();
    const int tagSize = stream.CurrentPosition();
    // A tag of 0 is what a cut-short tag reads as, and field number 0 does not exist.
    if (tag == 0 || !Format::SkipField(&stream, tag))
        throw WireError("The message is cut short or malformed");
    number = Format::GetTagFieldNumber(tag);
    wireType = Format::GetTagWireType(tag);
    // The positions count from the old start of `rest`, so the payload is cut out before `rest`
    // moves.
    payload = rest.substr(tagSize, stream.CurrentPosition() - tagSize);
    rest.remove_prefix(stream.CurrentPosition());
    return true;
}

// A second body of the same kind is read into the record already held; another kind replaces it.
// The new record keeps its constructor's `Op` unless the bytes gave one earlier, so `Op` and the
// body may come in either order.
template <class Kind>
void Reader::body(ProEnvelope& envelope, bool opIsSet) const {
    if (!std::holds_alternative<Kind>(envelope)) {
        const Operator op = opOf(envelope);
        Kind& record = envelope.emplace<Kind>();
        if (opIsSet)
            record.Op = op;
    }
    field(std::get<Kind>(envelope));
}

// Other field numbers match no case and are passed over, as `nextField` has already moved on.
void Reader::read(ProEnvelope& envelope) {
    bool opIsSet = false;
    while (nextField()) {
        switch (number) {
        case fields<ProRecord>.first:
            std::visit([this](ProRecord& record) { field(record.Op); }, envelope);
            opIsSet = true;
            break;
        case bodyField<ProMatchBegin>: body<ProMatchBegin>(envelope, opIsSet); break;
        case bodyField<ProRoundBegin>: body<ProRoundBegin>(envelope, opIsSet); break;
        case bodyField<ProTouch>: body<ProTouch>(envelope, opIsSet); break;
        case bodyField<ProTMove>: body<ProTMove>(envelope, opIsSet); break;
        }
    }
}

// An envelope without a body still holds a plain ProRecord, so it is refused too.
void Reader::readEnveloped(ProTMove& track) {
    ProEnvelope envelope;
    read(envelope);
    if (!std::holds_alternative<ProTMove>(envelope))
        throw WireError("A list of finger tracks holds another kind of record");
    track = std::get<ProTMove>(std::move(envelope));
}

void Reader::field(float& value) const {
    expect(Format::WIRETYPE_FIXED32);
    std::uint32_t bits = 0;
    streamOver(payload).ReadLittleEndian32(&bits);
    value = Format::DecodeFloat(bits);
}

int Reader::integer(int lowest, int highest) const {
    expect(Format::WIRETYPE_VARINT);
    std::uint32_t bits = 0;
    streamOver(payload).ReadVarint32(&bits);
    // A negative number travels as a ten-byte varint, of which ReadVarint32 keeps the low 32 bits:
    // all ones become -1 here.
    const auto value = static_cast<int>(bits);
    if (value < lowest || value > highest)
        throw WireError(fmt::format("Field {} cannot hold the value {}", number, value));
    return value;
}

int Reader::enumeration(EnumRange range) const {
    int value = 0;
    field(value);
    if (!range.holds(value))
        throw WireError(fmt::format("No {} enum is mapped to the wire-value {}", range.name, value));
    return value;
}

// `payload` begins with the length. For 03 61 62 63 that is 3, and 4 - 3 skips the one byte before
// the content.
std::string_view Reader::delimited() const {
    expect(Format::WIRETYPE_LENGTH_DELIMITED);
    std::uint32_t length = 0;
    streamOver(payload).ReadVarint32(&length);
    return payload.substr(payload.size() - length);
}

// Comes before the decoding, because the layout of `payload` depends on the wire type.
void Reader::expect(int expectedType) const {
    if (wireType != expectedType)
        throw WireError(fmt::format("Field {} has wire type {}, not {}", number, wireType, expectedType));
}

} // namespace QV::Protobuf::wire
