/*
 * Finds the code that writes or reads a root message by a number, the place of its type in one
 * constant list. A caller asks for the key of a type, then passes that key on with a value or
 * bytes, and the codec found there does the work on a `std::any`. The record kinds that a list can
 * mix share the envelope's codec: they are wrapped for writing and come out as their own kind
 * after reading.
 */
#include "data/messages/kiln_serialize.h"

#include "data/messages/wire_reader.h"
#include "data/messages/wire_writer.h"
#include "engine/core/text.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace QV::Protobuf {
namespace {

/// How one type is written and read as a root message.
struct Codec {
    const std::type_info* type;
    std::string (*write)(const std::any& value);
    std::any (*read)(std::any value, std::string_view bytes);
};

// Matches the exact type only: any other, a derived one included, throws `std::bad_any_cast`.
template <class T>
T unwrap(const std::any& value) {
    return std::any_cast<T>(value);
}

/// An envelope is given as itself or as the record that it holds.
template <>
ProEnvelope unwrap<ProEnvelope>(const std::any& value) {
    if (const auto* envelope = std::any_cast<ProEnvelope>(&value))
        return *envelope;
    return KilnSerialize::envelopeOf(value);
}

template <class T>
std::any wrap(T message) {
    return message;
}

// Chosen over the template for an envelope. The result holds the kind itself, so a caller can cast
// it straight to, say, ProTouch.
std::any wrap(ProEnvelope envelope) {
    return std::visit([](auto& record) { return std::any(std::move(record)); }, envelope);
}

template <class T>
std::string writeRoot(const std::any& value) {
    wire::Writer writer;
    writer.write(unwrap<T>(value));
    return writer.bytes();
}

template <class T>
std::any readRoot(std::any value, std::string_view bytes) {
    T message = value.has_value() ? unwrap<T>(value) : T();
    wire::Reader(bytes).read(message);
    return wrap(std::move(message));
}

template <class... Types>
constexpr std::array<Codec, sizeof...(Types)> codecsOf = {
    Codec{&typeid(Types), writeRoot<Types>, readRoot<Types>}...};

// clang-format off
/// A type's key is its place in this list.
constexpr auto codecs = codecsOf<
    /*  0 */ ProTouch, ProTMove, ProRoundBegin, ProMatchBegin, ProFieldDataCfg,
    /*  5 */ ProConfig, ProFieldDataFamliy, ProRoundFactorGCfg, ProRoundFactorGFamliy, ProFieldShapeDataCfg,
    /* 10 */ ProFieldShapeFamliy, ProTargetDataCfg, ProTargetDataFamily, ProTargetShapeCfg, ProTargetShapeFamily,
    /* 15 */ ProTargetEffectCfg, ProTargetEffectFamily, ProSoundCfg, ProSoundFamily, ProTargetGroupCfg,
    /* 20 */ ProTarGroupFamily, ProTargetScore, ProTargetScoreFamily, ProChallengeData, ProChallengeDataFamilly,
    /* 25 */ ProBowCfg, ProBowFamilly, ProCrosshairCfg, ProCrossFireFamilly, ProArrowCfg,
    /* 30 */ ProArrowCfgFamilly, ProItemEffect, ProItemEffFamilly, ProEnvelope, ProBtnRec,
    /* 35 */ ProMatch, ProTMove_Half, ProMatch_HalfPrecision, ProAB_Item, ProABManifest,
    /* 40 */ ProManifestFamily, OP, Enum_ConstraintType, Enum_RewardType, Enum_EffectType,
    /* 45 */ Enum_EffectDuration, ProTouchBegin, ProTouchEnd, ProTouchMove, Operator,
    /* 50 */ ProVec2, ProBtnEnum, ProVec2_Half, ABOperator>;
// clang-format on

/// The first keys are the bare bodies of the records, which by type are written in an envelope.
constexpr int bodyKeys = 4;
// Has to equal the place of ProEnvelope in the list, three after ProArrowCfgFamilly at 30. An
// entry put in before it would make this number wrong.
constexpr int envelopeKey = 33;

const Codec* codecOf(int key) {
    return key >= 0 && key < std::ssize(codecs) ? &codecs[key] : nullptr;
}

/// As in "QV.Data.ProChallengeDataEx".
std::string fullName(std::type_index type) {
    // `__cxa_demangle` allocates with malloc, hence `std::free`. It gives null on failure, and
    // then the mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return engine::replaceAll(name ? name.get() : type.name(), "::", ".");
}

} // namespace

// ProRecord itself is not in the list, so it is matched first. ProTouch is found at 0, below
// `bodyKeys`, and gets 33; ProVec2 is found at 50 and keeps it; ProArmCfg is not found and gets
// -1.
int KilnSerialize::GetKeyImpl(std::type_index type) const {
    if (type == typeid(ProRecord))
        return envelopeKey;
    for (int key = 0; key < std::ssize(codecs); ++key)
        if (type == *codecs[key].type)
            return key < bodyKeys ? envelopeKey : key;
    return -1;
}

std::string KilnSerialize::Serialize(int key, const std::any& value) const {
    const Codec* codec = codecOf(key);
    try {
        return codec ? codec->write(value) : std::string();
    } catch (const std::bad_any_cast&) {
        // The key and the value can disagree, as when key 33 comes with a ProBtnRec, which is none
        // of the envelope's kinds.
        throw UnexpectedSubType(value.type());
    }
}

std::any KilnSerialize::Deserialize(int key, std::any value, std::string_view bytes) const {
    const Codec* codec = codecOf(key);
    return codec ? codec->read(std::move(value), bytes) : std::any();
}

// `std::any_cast` does not see base classes, so each kind is tried by name. The last cast takes a
// plain ProRecord and throws for the rest.
ProEnvelope KilnSerialize::envelopeOf(const std::any& record) {
    if (const auto* kind = std::any_cast<ProMatchBegin>(&record))
        return *kind;
    if (const auto* kind = std::any_cast<ProRoundBegin>(&record))
        return *kind;
    if (const auto* kind = std::any_cast<ProTouch>(&record))
        return *kind;
    if (const auto* kind = std::any_cast<ProTMove>(&record))
        return *kind;
    return std::any_cast<ProRecord>(record);
}

UnexpectedSubType::UnexpectedSubType(std::type_index type)
    : WireError("Unexpected sub-type: " + fullName(type)) {}

} // namespace QV::Protobuf
