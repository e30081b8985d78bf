#pragma once

#include <cstdint>
#include <variant>
#include <vector>

/// The record of a match. Times are seconds since it began; positions are fractions of the screen.
namespace QV::Protobuf {

/// The kind of a record.
enum class Operator : std::uint8_t { OP_TOUCH, OP_BTN, OP_Match, OP_Round };

/// The buttons that change the course of a match.
enum class ProBtnEnum : std::uint8_t { BTN_CANCEL, BTN_HAND, BTN_PAUSE, BTN_JUMPATTEND, BTN_SHOP };

struct ProVec2 {
    float x = 0, y = 0;

    bool operator==(const ProVec2&) const = default;
};

struct ProVec3 {
    float x = 0, y = 0, z = 0;
};

struct ProTouchBegin {
    float t = 0;
    ProVec2 pos;
    bool ti = false; ///< the finger came down on the interface
};

struct ProTouchEnd {
    float t = 0;
    ProVec2 pos;
};

/// The aim at each physics step of a touch. The two lists pair up by index.
struct ProTouchMove {
    int frameInv = 0;
    std::vector<ProVec2> v1; ///< the aim's own rotation
    std::vector<ProVec2> v2; ///< the body's rotation from where it started
};

struct ProRecord {
    Operator Op = Operator::OP_TOUCH;
};

/// The equipment and the level.
struct ProMatchBegin : ProRecord {
    ProMatchBegin() : ProRecord{Operator::OP_Match} {}

    int aid = 0;  ///< arm
    int bid = 0;  ///< bow
    int cid = 0;  ///< crosshair
    int arid = 0; ///< arrow
    int fid = 0;  ///< level
};

struct ProRoundBegin : ProRecord {
    ProRoundBegin() : ProRecord{Operator::OP_Round} {}

    std::int16_t r = 0; ///< the round, from 0
    ProVec2 w;          ///< the wind
    std::int16_t s = 0; ///< the score
};

struct ProTouch : ProRecord {
    ProTouchBegin begin;
    ProTouchEnd end;
    ProTouchMove move;
};

/// The finger's track during one touch.
struct ProTMove : ProRecord {
    float t = 0;
    std::vector<ProVec2> m;
};

struct ProBtnRec : ProRecord {
    ProBtnRec() : ProRecord{Operator::OP_BTN} {}

    float t = 0;
    ProBtnEnum b{};
};

/// A record of any of the kinds that one list can mix.
using ProEnvelope = std::variant<ProRecord, ProMatchBegin, ProRoundBegin, ProTouch, ProTMove>;

inline Operator opOf(const ProEnvelope& envelope) {
    return std::visit([](const ProRecord& record) { return record.Op; }, envelope);
}

/// The root of a recorded match. A list that the record's bytes lack reads as empty.
struct ProMatch : ProRecord {
    ProMatch() : ProRecord{Operator::OP_Match} {}

    std::vector<ProEnvelope> rec; ///< the `ProMatchBegin`, then each `ProRoundBegin` followed by its touches
    std::vector<ProTMove> trec;   ///< one track for each touch
    std::vector<ProBtnRec> brec;
    int fr = 0; ///< the average frame rate
    int s = 0;  ///< the seed, which recreates the wind and the choice of targets
};

// The same record with its tracks in half precision.

struct ProVec2_Half {
    std::uint16_t x = 0, y = 0;
};

struct ProTMove_Half : ProRecord {
    std::uint16_t t = 0;
    std::vector<ProVec2_Half> m;
};

struct ProMatch_HalfPrecision : ProRecord {
    ProMatch_HalfPrecision() : ProRecord{Operator::OP_Match} {}

    std::vector<ProEnvelope> rec;
    std::vector<ProTMove_Half> trec;
    std::vector<ProBtnRec> brec;
};

} // namespace QV::Protobuf

// As with the tables' rows, the prefix already sets these names apart.
using namespace QV::Protobuf;
