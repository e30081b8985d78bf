#pragma once

#include "data/messages/match_record.h"
#include "engine/math/vector.h"

/// Small collectors for the three stages of a recorded touch.
namespace QV::Record {

enum class Operator {
    OP_TOUCH_BEGIN,
    OP_TOUCH_MOVE,
    OP_TOUCH_END,
    OP_BTN_CANCEL,
    OP_BTN_SWITCHHAND,
    OP_BTN_QUIT
};

/// Between the engine's vectors and the record's. Whatever comes back lies flat, at z = 0.
struct Vec3Extend {
    static ProVec2 toProVec2(engine::Vec2 v) { return {v.x, v.y}; }
    static ProVec3 toProVec3(engine::Vec3 v) { return {v.x, v.y, v.z}; }
    static engine::Vec3 toKilnVec3(ProVec2 v) { return {v.x, v.y, 0}; }
    static engine::Vec3 toKilnVec3(ProVec3 v) { return {v.x, v.y, 0}; }
};

template <class T>
class IExporter {
public:
    virtual ~IExporter() = default;
    virtual void sample(float time, engine::Vec2 position) = 0;
    virtual T toProto() const = 0;
};

struct BaseExporter {
    Operator Op;
};

/// Keeps the last moment and place that it was given.
template <class T>
class TouchBaseExporter : public BaseExporter, public IExporter<T> {
public:
    explicit TouchBaseExporter(Operator op) : BaseExporter{op} {}

    void sample(float time, engine::Vec2 position) override {
        NormalizedTime = time;
        TouchPos = Vec3Extend::toProVec2(position);
    }

protected:
    float NormalizedTime = 0;
    ProVec2 TouchPos;
};

class TouchBegin_Exporter final : public TouchBaseExporter<ProTouchBegin> {
public:
    TouchBegin_Exporter() : TouchBaseExporter(Operator::OP_TOUCH_BEGIN) {}
    ProTouchBegin toProto() const override { return {NormalizedTime, TouchPos, TouchUI}; }

    bool TouchUI = false;
};

class TouchEnd_Exporter final : public TouchBaseExporter<ProTouchEnd> {
public:
    TouchEnd_Exporter() : TouchBaseExporter(Operator::OP_TOUCH_END) {}
    ProTouchEnd toProto() const override { return {NormalizedTime, TouchPos}; }
};

/// Keeps the finger's whole track, and the aim at every physics step.
class TouchMove_Exporter final : public BaseExporter, public IExporter<ProTouchMove> {
public:
    static constexpr int FrameInverval = 10;

    TouchMove_Exporter() : BaseExporter{Operator::OP_TOUCH_MOVE} {}

    void sample(float, engine::Vec2 position) override {
        screenMove.push_back(Vec3Extend::toProVec2(position));
    }

    void sample2(ProVec2 r, ProVec2 pr) {
        moveR.push_back(r);
        movePR.push_back(pr);
    }

    ProTouchMove toProto() const override { return {FrameInverval, moveR, movePR}; }
    const std::vector<ProVec2>& ScreenMove() const { return screenMove; }
    void Clear() { *this = {}; }

private:
    std::vector<ProVec2> moveR, movePR, screenMove;
};

} // namespace QV::Record
