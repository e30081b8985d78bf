#pragma once

#include "data/messages/match_record.h"

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace QV::Protobuf {

/// A value that cannot be written, or bytes that cannot be read.
class WireError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A value whose exact type has no wire form, though its base may have one.
class UnexpectedSubType : public WireError {
public:
    explicit UnexpectedSubType(std::type_index type);
};

/// Gives every type that has a wire form a key, and writes and reads root messages by that key.
/// It has no state, so any thread may use it. Most callers want `KilnProtobuf`.
class KilnSerialize {
public:
    /// The key of exactly this type, or -1. The kinds that travel in an envelope share its key.
    int GetKeyImpl(std::type_index type) const;

    /// An unknown key writes nothing.
    std::string Serialize(int key, const std::any& value) const;

    /// Reads `bytes` into `value`, or into a new message when that is empty. An unknown key gives nothing.
    std::any Deserialize(int key, std::any value, std::string_view bytes) const;

    /// The record that `Deserialize` gave for the envelope's key, which is one of the kinds, as an envelope.
    /// Throws `std::bad_any_cast` for anything else.
    static ProEnvelope envelopeOf(const std::any& record);
};

} // namespace QV::Protobuf
