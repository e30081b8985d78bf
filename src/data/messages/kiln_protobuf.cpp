#include "data/messages/kiln_protobuf.h"

#include "engine/core/log.h"

namespace QV::Protobuf {

std::string KilnProtobuf::serialize(const ProMatch& match) {
    return serializeProtoObject(match);
}

std::optional<ProMatch> KilnProtobuf::deserialize(std::string_view bytes) {
    try {
        return deserializeProtoObj<ProMatch>(bytes);
    } catch (const WireError& error) {
        engine::log::error("Cannot read a match record: {}", error.what());
        return std::nullopt;
    }
}

int KilnProtobuf::keyOf(std::type_index type) {
    const int key = mSerialize.GetKeyImpl(type);
    if (key < 0)
        throw UnexpectedSubType(type);
    return key;
}

} // namespace QV::Protobuf
