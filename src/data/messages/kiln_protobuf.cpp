/*
 * Reads and writes recorded matches through the class's templates; a failure to read ends in the
 * log and an empty result, while a failure to write reaches the caller.
 */
#include "data/messages/kiln_protobuf.h"

#include "engine/core/log.h"

#include <istream>
#include <iterator>

namespace QV::Protobuf {

std::string KilnProtobuf::serialize(const ProMatch& match) {
    return serializeProtoObject(match);
}

// Empty bytes are no failure: they give a default ProMatch.
std::optional<ProMatch> KilnProtobuf::deserialize(std::string_view bytes) {
    try {
        return deserializeProtoObj<ProMatch>(bytes);
    } catch (const std::exception& error) {
        engine::log::error("Cannot read a match record: {}", error.what());
        return std::nullopt;
    }
}

std::optional<ProMatch> KilnProtobuf::deserialize(std::istream* stream) {
    if (stream == nullptr)
        return std::nullopt;
    // `seekg` does nothing while failbit is set, as an earlier full read may have left it.
    stream->clear();
    stream->seekg(0);
    const std::string bytes(std::istreambuf_iterator<char>(*stream), {});
    if (stream->bad()) {
        engine::log::error("Cannot read a match record: the stream failed");
        return std::nullopt;
    }
    return deserialize(std::string_view(bytes));
}

int KilnProtobuf::keyOf(std::type_index type) {
    const int key = mSerialize.GetKeyImpl(type);
    // `Serialize` writes nothing for a negative key, so an unlisted type has to be stopped here.
    if (key < 0)
        throw UnexpectedSubType(type);
    return key;
}

} // namespace QV::Protobuf
