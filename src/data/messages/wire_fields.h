/*
 * Ties the members of messages to wire field numbers at compile time, so that generic code can
 * walk a message by its list. `fields<T>` holds the numbered member pointers and is a null pointer
 * for a type that is no message, which is what the `Message` concept tests. Beside it stand the
 * envelope's field for each kind of record and the range of values that an enumeration accepts. A
 * number comes from a member's place in its list, so the order is part of the format.
 */
#pragma once

#include "data/messages/bundle_manifest.h"
#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"

#include <string_view>
#include <tuple>

/// The wire contract: every message's field numbers and every enumeration's legal values.
/// The files of earlier versions and recorded matches depend on it, so it is only ever added to.
namespace QV::Protobuf::wire {

/// Members whose field numbers count up from `first`.
template <class... Members>
struct Numbered {
    // The count has no gaps, so a member put in the middle shifts those after it: one placed
    // before `vol` in ProSoundCfg would turn its 3 into 4. A new member therefore goes at the end.
    constexpr Numbered(int firstNumber, Members... inOrder) : first(firstNumber), members(inOrder...) {}

    /// Calls `visit(number, member)` for each member of `message`, in order.
    template <class Message, class Visitor>
    void forEach(Message& message, Visitor visit) const {
        int number = first;
        // The comma fold runs from left to right, so the numbers follow the list.
        std::apply([&](auto... member) { (visit(number++, message.*member), ...); }, members);
    }

    int first;
    std::tuple<Members...> members;
};

/// The primary template stands for the types that are not messages.
template <class Message>
inline constexpr std::nullptr_t fields = nullptr;

// clang-format off
#define WIRE_FIELDS(Message, ...) \
    template <> inline constexpr auto fields<Message> = [] { using M = Message; return Numbered(__VA_ARGS__); }()

// `op` has a number only here. The row lists below give 1 to `ID` and leave `op` out; a row's
// constructor sets it.
WIRE_FIELDS(ProConfig,            1, &M::op);
WIRE_FIELDS(ProFieldDataCfg,      1, &M::ID, &M::RoundFactorGroupID, &M::FieldShapeID, &M::PosX, &M::PosY, &M::PosZ,
                                     &M::RX, &M::RY, &M::RZ, &M::Mark);
WIRE_FIELDS(ProRoundFactorGCfg,   1, &M::ID, &M::GroupID, &M::Round, &M::WindRate, &M::MinWindPower,
                                     &M::MaxWindPower, &M::TargetGroupID);
WIRE_FIELDS(ProFieldShapeDataCfg, 1, &M::ID, &M::ResourceName, &M::EnvSoundName, &M::EnvParticleName,
                                     &M::AttendAnim, &M::LoadMethod);
// From 16 on, here at `Hit`, a tag takes two bytes instead of one.
WIRE_FIELDS(ProTargetDataCfg,     1, &M::ID, &M::ResourceName, &M::Life, &M::PosX, &M::PosY, &M::PosZ, &M::RX,
                                     &M::RY, &M::RZ, &M::CtrlAniFileName, &M::Attrib, &M::CtrlAniStartDelay,
                                     &M::Child, &M::cNode, &M::Material, &M::Hit, &M::Death, &M::CtrlAniSpeed,
                                     &M::Scale, &M::DieRule, &M::ReID);
WIRE_FIELDS(ProTargetShapeCfg,    1, &M::ID, &M::ResourceName, &M::ScoreCenterNodeName, &M::EventNodeName,
                                     &M::ArrowRootNodeName, &M::Width, &M::Height, &M::AssetName,
                                     &M::HitDeathNode, &M::LoadMethod);
WIRE_FIELDS(ProTargetEffectCfg,   1, &M::ID, &M::ActivateEffName, &M::ActivateSoundName, &M::DeathEffName,
                                     &M::DeathSoundName, &M::HitEffRing, &M::HitEffName, &M::HitBaseSoundName,
                                     &M::HitSoundName);
WIRE_FIELDS(ProSoundCfg,          1, &M::ID, &M::name, &M::vol);
WIRE_FIELDS(ProTargetGroupCfg,    1, &M::ID, &M::GroupID, &M::TargetID);
WIRE_FIELDS(ProTargetScore,       1, &M::ID, &M::GroupID, &M::Score);
WIRE_FIELDS(ProChallengeData,     1, &M::ID, &M::FieldID, &M::ConstraintType, &M::ConstraintValue, &M::Condition,
                                     &M::Gold, &M::Silver, &M::Copper, &M::RewardType, &M::RewardBow);
WIRE_FIELDS(ProBowCfg,            1, &M::ID, &M::ResourceName, &M::SkinName, &M::CrosshairDummyName,
                                     &M::ArrowNodeName, &M::MoveMinX, &M::MoveMaxX, &M::MoveMinY, &M::MoveMaxY,
                                     &M::Buy);
WIRE_FIELDS(ProCrosshairCfg,      1, &M::ID, &M::ResourceName, &M::SkinName, &M::AimNodeName, &M::Buy);
WIRE_FIELDS(ProArrowCfg,          1, &M::ID, &M::ResourceName, &M::SkinName, &M::HeadNodeName, &M::HeadTailName,
                                     &M::CenterNodeName, &M::Buy);
WIRE_FIELDS(ProItemEffect,        1, &M::ID, &M::EffectType, &M::EffectDisplayDesc, &M::Value, &M::Gauge,
                                     &M::EffectDuration);

WIRE_FIELDS(ProVec2,              1, &M::x, &M::y);
WIRE_FIELDS(ProTouchBegin,        1, &M::t, &M::pos, &M::ti);
WIRE_FIELDS(ProTouchEnd,          1, &M::t, &M::pos);
WIRE_FIELDS(ProTouchMove,         1, &M::frameInv, &M::v1, &M::v2);
WIRE_FIELDS(ProRecord,            1, &M::Op);
// Starts at 2, which leaves out 1, the number of `Op` in ProRecord.
WIRE_FIELDS(ProMatchBegin,        2, &M::aid, &M::bid, &M::cid, &M::arid, &M::fid);
WIRE_FIELDS(ProRoundBegin,        2, &M::r, &M::w, &M::s);
// `begin` has 1, as `Op` has in ProRecord. The two do not clash in an envelope, where `Op` is the
// envelope's own field 1 and the touch is a nested body in field 12.
WIRE_FIELDS(ProTouch,             1, &M::begin, &M::end, &M::move);
WIRE_FIELDS(ProTMove,             2, &M::t, &M::m);
WIRE_FIELDS(ProBtnRec,            2, &M::t, &M::b);
WIRE_FIELDS(ProMatch,             2, &M::rec, &M::trec, &M::brec, &M::fr, &M::s);

WIRE_FIELDS(ProVec2_Half,         1, &M::x, &M::y);
WIRE_FIELDS(ProTMove_Half,        2, &M::t, &M::m);
// The three lists have the numbers 2 to 4, as in ProMatch, but the elements of `trec` differ in
// type. `fr` and `s`, 5 and 6 there, have no counterpart.
WIRE_FIELDS(ProMatch_HalfPrecision, 2, &M::rec, &M::trec, &M::brec);

WIRE_FIELDS(ProABManifest,        1, &M::Op);
// The base's `Op` is left out, and its number 1 belongs to `name` here.
WIRE_FIELDS(ProAB_Item,           1, &M::name, &M::md5);
WIRE_FIELDS(ProManifestFamily,    1, &M::F);

#undef WIRE_FIELDS

// Matches `ProFamily<Row>` itself and not a class derived from it, so ProArmCfgFamilly does not
// count as a message.
template <class Row>
inline constexpr auto fields<ProFamily<Row>> = Numbered(1, &ProFamily<Row>::F);

/// The envelope's field for the body of each kind of record; 0 for what is not such a kind.
template <class Kind> inline constexpr int bodyField = 0;
// These must differ from each other and from the 1 of `Op`, since the reader switches on all of
// them together.
template <> inline constexpr int bodyField<ProMatchBegin> = 10;
template <> inline constexpr int bodyField<ProRoundBegin> = 11;
template <> inline constexpr int bodyField<ProTouch> = 12;
template <> inline constexpr int bodyField<ProTMove> = 13;

// Both ends are legal values. A new enumerator beyond them is refused until the range below is
// widened.
struct EnumRange {
    constexpr bool holds(int value) const { return value >= lowest && value <= highest; }

    std::string_view name;
    int lowest, highest;
};

// The argument only selects the overload; its value is not used.
constexpr EnumRange rangeOf(OP)                  { return {"QV.Protobuf.OP", 0, 14}; }
// 0, which a fresh row holds, is outside this range: it stands for a field that was not read and
// is refused when the bytes contain it.
constexpr EnumRange rangeOf(Enum_ConstraintType) { return {"QV.Protobuf.Enum_ConstraintType", 1, 3}; }
constexpr EnumRange rangeOf(Enum_RewardType)     { return {"QV.Protobuf.Enum_RewardType", 0, 2}; }
constexpr EnumRange rangeOf(Enum_EffectType)     { return {"QV.Protobuf.Enum_EffectType", 0, 9}; }
constexpr EnumRange rangeOf(Enum_EffectDuration) { return {"QV.Protobuf.Enum_EffectDuration", 1, 4}; }
constexpr EnumRange rangeOf(Operator)            { return {"QV.Protobuf.Operator", 0, 3}; }
constexpr EnumRange rangeOf(ProBtnEnum)          { return {"QV.Protobuf.ProBtnEnum", 0, 4}; }
constexpr EnumRange rangeOf(ABOperator)          { return {"QV.Protobuf.ABOperator", 0, 0}; }
// clang-format on

template <class T>
concept Message = !std::is_same_v<decltype(fields<T>), const std::nullptr_t>;

// Accepts any enum, with or without a `rangeOf` overload.
template <class T>
concept Enumeration = std::is_enum_v<T>;

} // namespace QV::Protobuf::wire
