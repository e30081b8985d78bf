#pragma once

#include "data/messages/kiln_serialize.h"
#include "data/messages/match_record.h"

#include <optional>

namespace QV::Protobuf {

/// Messages to bytes and back. Failures throw a `WireError` unless it says otherwise.
class KilnProtobuf {
public:
    static std::string serialize(const ProMatch& match);
    /// Logs a failure and gives nothing.
    static std::optional<ProMatch> deserialize(std::string_view bytes);

    template <class T>
    static std::string serializeProtoObject(const T& value) {
        return mSerialize.Serialize(keyOf(typeid(value)), value);
    }

    /// Throws `std::bad_any_cast` when an envelope holds another kind than `T`.
    template <class T>
    static T deserializeProtoObj(std::string_view bytes) {
        return bytes.empty() ? T() : std::any_cast<T>(mSerialize.Deserialize(keyOf(typeid(T)), {}, bytes));
    }

private:
    static int keyOf(std::type_index type);

    static constexpr KilnSerialize mSerialize{};
};

} // namespace QV::Protobuf
