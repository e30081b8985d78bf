#pragma once

#include "data/messages/kiln_serialize.h"
#include "data/messages/match_record.h"

#include <iosfwd>
#include <optional>
#include <type_traits>

namespace QV::Protobuf {

/// Messages to bytes and back, for the tables and the match records. Failures throw: a `WireError` for
/// what cannot be written or read, `std::bad_any_cast` for bytes that hold another kind of record than
/// the one asked for. Any thread may use it.
class KilnProtobuf {
public:
    static std::string serialize(const ProMatch& match);
    /// Logs a failure and gives nothing.
    static std::optional<ProMatch> deserialize(std::string_view bytes);
    /// Reads the whole stream from its start. Nothing for no stream; a failure is logged and gives nothing.
    static std::optional<ProMatch> deserialize(std::istream* stream);

    template <class T>
    static std::string serializeProtoObject(const T& value) {
        return mSerialize.Serialize(keyOf(typeid(value)), value);
    }

    /// No bytes give a fresh `T`. Asked for a record, the bytes' envelope may hold any kind of it.
    template <class T>
    static T deserializeProtoObj(std::string_view bytes) {
        if (bytes.empty())
            return T();
        const std::any message = mSerialize.Deserialize(keyOf(typeid(T)), {}, bytes);
        if constexpr (std::is_same_v<T, ProEnvelope>)
            return KilnSerialize::envelopeOf(message);
        else if constexpr (std::is_same_v<T, ProRecord>)
            return std::visit([](const ProRecord& record) { return record; },
                              KilnSerialize::envelopeOf(message));
        else
            return std::any_cast<T>(message);
    }

private:
    static int keyOf(std::type_index type);

    static constexpr KilnSerialize mSerialize{};
};

} // namespace QV::Protobuf
