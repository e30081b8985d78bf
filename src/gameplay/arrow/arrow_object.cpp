/*
 * Flies an arrow from the string to where it sticks or bounces. Shoot starts one of two routines:
 * flyCurve follows a path already known, and flyBallistic works out an arc and tests for hits as
 * it goes. Each frame they move the carrier and replay at most one hit, and when the path is done
 * and no hits are left they settle the arrow and call landed. If the world has gone, the flight
 * just ends, without landed. The parts that all this moves are found by fit, which has to run
 * first.
 */
#include "gameplay/arrow/arrow_object.h"

#include "data/messages/table_rows.h"
#include "engine/animation/animation.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "framework/geometry/bezier.h"
#include "framework/shadow/shadow_projector.h"
#include "framework/tasks/bullet_time.h"
#include "gameplay/arrow/arrow_scar.h"
#include "gameplay/magic_num.h"

#include <cmath>

namespace {

constexpr std::string_view rotateClip = "Arrow_Rotate";
constexpr std::string_view hitClip = "Hit";

bool bounces(EnvMaterials material) {
    // The material's number picks a bit of the mask. 0x3034 has bits 2, 4, 5, 12 and 13 set, so
    // material 4 bounces and material 3 doesn't. Numbers must stay below the mask's width for the
    // shift to be defined.
    return (ArrowObject::bounceMask >> static_cast<unsigned>(material) & 1u) != 0;
}

/// A shot that ended on the ground near the line flies to where it was aimed.
bool endsOnNearGround(const ShootData& data) {
    return data.controlPos.z <= ArrowObject::nearGroundZ && data.targetType == HitObjectType::Ground;
}

engine::Node* findDescendant(engine::Node& root, std::string_view name) {
    engine::Node* found = nullptr;
    // A row may leave a part unnamed, and an empty name must not match an unnamed node.
    if (name.empty())
        return nullptr;
    root.forEach([&](engine::Node& node) {
        if (!found && node.name() == name)
            found = &node;
    });
    return found;
}

} // namespace

void ArrowObject::fit(engine::Node& model, const QV::Protobuf::ProArrowCfg& row, engine::Node* scarNode) {
    m_objShape = &model;
    m_transHeader = findDescendant(model, row.HeadNodeName);
    m_transHeaderTail = findDescendant(model, row.HeadTailName);
    m_aniShape = model.getInChildren<engine::Animation>(engine::Search::All);
    m_rigid = model.getInChildren<engine::Rigidbody>(engine::Search::All);
    if (m_rigid)
        m_rigid->useGravity = false;
    m_mcollider = model.getInChildren<engine::MeshCollider>(engine::Search::All);
    // The template keeps its shadow switched off until the arrow is on the string.
    shadowTarget = model.getInChildren<ShadowProjector>(engine::Search::All);
    // Gravity and the collider stay off through the flight, which is moved by hand;
    // tryPhysicalCollision turns them on for a bounce.
    if (m_mcollider)
        m_mcollider->setEnabled(false);
    if (scarNode)
        scar = scarNode->get<ArrowScar>();
    if (!m_transHeader)
        return;
    if (scar)
        scar->addParent(*this);
    // The centre is taken as halfway along: 0.4 from centre to head makes a length of 0.8. Without
    // a head or a centre the length stays 0.
    if (engine::Node* centre = findDescendant(model, row.CenterNodeName))
        m_fLength = 2 * glm::distance(centre->position(), m_transHeader->position());
}

void ArrowObject::Shoot(std::shared_ptr<ShootData> data, float velocity, bool track,
                        std::shared_ptr<FlightWorld> world) {
    node().lookAt(data->fireDirectDestPos);
    // Kept before the routine detaches the carrier, since ResetParent needs it to put the arrow
    // back.
    m_parent = node().parent();
    Flight flight{std::move(data), world};
    // An earlier flight still running would go on moving the same node.
    stopRoutine(flightRoutine);
    flying = true;
    flightRoutine =
        startRoutine(track ? flyCurve(std::move(flight)) : flyBallistic(std::move(flight), velocity));
}

engine::Routine ArrowObject::flyCurve(Flight flight) {
    // The reference stays good across frames because the routine owns its Flight.
    ShootData& data = *flight.data;
    engine::Vec3 end = data.fireDestPos;
    node().setParent(nullptr);
    // The curve is paced by the total time: with 2 seconds in all, 0.5 seconds is a quarter of the
    // way. Without a total time the arrow is put at the end at once.
    const float rate = data.totalTime > 0 ? 1 / data.totalTime : 0;
    if (endsOnNearGround(data))
        end = data.fireDirectDestPos;
    const Bezier curve(data.firePos, data.controlPos, end);
    flight.startTime = engine::time::now();
    const float flyTime = data.hitTime;
    co_yield engine::nextFrame;

    while (true) {
        const std::shared_ptr<FlightWorld> world = flight.world.lock();
        if (!world)
            break;
        const float t = engine::time::now() - flight.startTime;
        engine::Vec3 p = curve.GetPointAtTime(rate > 0 ? t * rate : 1);
        if (data.getHited()) {
            // The head stops at the end point.
            const engine::Vec3 o = node().rotation() * getHeadDiffPosFromCenter();
            if (end.z <= p.z + o.z)
                p = end - o;
        }
        // Turned only while it gains in z, so that being pulled back to the end doesn't make the
        // arrow face about.
        if (p.z > node().position().z)
            node().lookAt(p);
        moveTo(p);
        replayNextHit(flight, *world, t, trackedCloseUp);
        // Hits are replayed one a frame, so several that fall due together keep the flight going a
        // few frames past its time.
        if (t > flyTime && flight.hitIndex >= static_cast<int>(data.listResults.size())) {
            tryPhysicalCollision(data.targetMat, data.targetType, data.getHited(), end);
            flying = false;
            world->landed(*this, data);
            co_return;
        }
        co_yield engine::nextFrame;
    }
    flying = false;
}

engine::Routine ArrowObject::flyBallistic(Flight flight, float velocity) {
    ShootData& data = *flight.data;
    const engine::Vec3 start = data.firePos;
    engine::Vec3 dest = data.fireDestPos;
    if (endsOnNearGround(data)) {
        // The height is left alone because dest serves only to find the heading, which is level.
        dest.x = data.fireDirectDestPos.x;
        dest.z = data.fireDirectDestPos.z;
    }
    node().setParent(nullptr);
    const float angle = data.exitAngle;
    const float G = MagicNum::ARROW_FLIGHT_GRAVITY;
    const engine::Vec3 across(dest.x - start.x, 0, dest.z - start.z);
    // A shot with no level distance has no direction to look along, so it gets the default
    // rotation.
    const engine::Quat heading = across == engine::Vec3(0) ? engine::Quat() : engine::lookRotation(across);
    flight.startTime = engine::time::now();
    bool inFlight = true;
    co_yield engine::nextFrame;

    while (true) {
        const std::shared_ptr<FlightWorld> world = flight.world.lock();
        if (!world)
            break;
        const float t = engine::time::now() - flight.startTime;
        if (inFlight) {
            // Worked out from the start each time, not added up, so the frame rate doesn't bend
            // the arc. The angle is in radians. At angle 0 and velocity 100, half a second gives
            // 50 forward and 0.125 * G in height.
            const engine::Vec3 next =
                start + heading * engine::Vec3(0, t * velocity * std::sin(angle) + 0.5f * G * t * t,
                                               t * velocity * std::cos(angle));
            // The test takes the arrow's present position as well as the next one, so it must come
            // before the move.
            if (world->hitTest(data, next, node().position(), t)) {
                inFlight = false;
            } else if (glm::distance(next, start) > world->range()) {
                // It met nothing within the range: a miss where it is.
                inFlight = false;
                data.fireDestPos = next;
                data.targetMat = EnvMaterials::miss;
                data.targetType = HitObjectType::None;
            }
            if (next.z > node().position().z)
                node().lookAt(next);
            moveTo(inFlight ? next : data.fireDestPos);
        }
        replayNextHit(flight, *world, t, ballisticCloseUp);
        // After the arc has ended the arrow waits at its end point while the remaining hits are
        // replayed.
        if (!inFlight && flight.hitIndex >= static_cast<int>(data.listResults.size())) {
            world->setFinalTarget();
            strikeShieldOrBomb(data, *world);
            tryPhysicalCollision(data.targetMat, data.targetType, data.getHited(), data.fireDestPos);
            flying = false;
            world->landed(*this, data);
            co_return;
        }
        co_yield engine::nextFrame;
    }
    flying = false;
}

bool ArrowObject::replayNextHit(Flight& flight, FlightWorld& world, float time, engine::Vec3 closeUpOffset) {
    ShootData& data = *flight.data;
    const int count = static_cast<int>(data.listResults.size());
    if (flight.hitIndex >= count)
        return false;
    ShootResult& result = data.listResults[flight.hitIndex];
    // Only the next hit is looked at, so the results need to be in order of time; a later entry
    // with an earlier time would have to wait.
    if (time < result.hitTime)
        return false;
    // Counted before the replay, so a hit whose target has gone isn't tried again and can't hold
    // up the end of the flight.
    const int sequence = flight.hitIndex++;
    if (!world.replayHit(data, result, sequence))
        return false;
    if (sequence == 0 && data.hitOnlyPenetrative())
        world.closeUp(closeUpOffset, data);
    // Only a tracked flight knows its last hit before it is reached.
    const bool tracked = closeUpOffset == trackedCloseUp;
    if (tracked && sequence == count - 1) {
        world.unFreezeTargets();
        // The sequence counts from 0: with a minimum of 2, slow motion would need a fourth hit.
        if (sequence > MagicNum::BulletTimeMinNum)
            BulletTime::Instance().StartBulletTime(MagicNum::BulletTimeScale, MagicNum::BulletTimeDuration);
    }
    return true;
}

void ArrowObject::strikeShieldOrBomb(const ShootData& data, FlightWorld& world) {
    engine::Collider* collider = data.collider.get();
    if (!collider)
        return;
    if (data.targetMat == EnvMaterials::shield) {
        world.breakShield(*collider);
    } else if (data.targetMat == EnvMaterials::bomb) {
        world.explode(*collider, data.fireDestPos);
    }
}

void ArrowObject::tryPhysicalCollision(EnvMaterials material, HitObjectType objType, bool hitRealTarget,
                                       engine::Vec3 endPos) {
    // Puts the head, not the carrier's centre, on the end point.
    moveTo(endPos - node().rotation() * getHeadDiffPosFromCenter());
    if (!m_objShape)
        return;
    // Measured before the model is shifted, since the tail is part of the model and would move
    // with it. For a tail offset of 0.6 along z, the model goes to -0.3 in a real target and to
    // 0.3 for a bounce.
    const engine::Vec3 halfTail = 0.5f * getHeadTailDiffPosFromCenter();
    if (hitRealTarget) {
        m_objShape->setLocalPosition(-halfTail);
        return;
    }
    const bool solid = objType == HitObjectType::Ground || objType == HitObjectType::Wall ||
                       objType == HitObjectType::Target;
    if (!solid || !bounces(material) || !m_rigid || !m_mcollider)
        return;
    m_objShape->setLocalPosition(halfTail);
    m_rigid->useGravity = true;
    // A kinematic body doesn't answer to forces, so it is freed before the push.
    m_rigid->setKinematic(false);
    m_mcollider->setEnabled(true);
    const float push = objType == HitObjectType::Target ? targetBounceForce : wallBounceForce;
    m_rigid->addForce({0, 0, push});
}

void ArrowObject::moveTo(engine::Vec3 position) {
    node().setPosition(position);
}

void ArrowObject::playArrowFlight() {
    if (!m_aniShape)
        return;
    if (engine::AnimationState* spin = m_aniShape->state(rotateClip))
        spin->speed = MagicNum::ARROW_FLIGHT_ROTATE_SPEED;
    m_aniShape->play(rotateClip);
}

void ArrowObject::ReadyOnAnimation() {
    if (!m_aniShape)
        return;
    m_aniShape->stop(rotateClip);
    m_aniShape->stop(hitClip);
    m_aniShape->rewind();
    // Sampling applies the rewound pose now; stopping the clips alone would leave the model as
    // they last posed it.
    m_aniShape->sample();
}

void ArrowObject::ResetParent() {
    // A flight detaches the carrier, so one that has a parent has either not flown or been taken
    // over by something it hit.
    if (node().parent())
        return;
    node().setParent(m_parent.get());
    node().setActive(false);
}

void ArrowObject::keepTrans() {
    bPos = node().position();
    bRotation = node().eulerAngles();
}

void ArrowObject::restoreTrans() {
    if (!bRef)
        return;
    node().setPosition(bPos);
    node().setEulerAngles(bRotation);
}

engine::Vec3 ArrowObject::getHeadDiffPosFromCenter() const {
    // This is in the carrier's space, so callers turn it by the carrier's rotation before using it
    // with world positions.
    return m_transHeader ? node().toLocal(m_transHeader->position()) : engine::Vec3(0);
}

engine::Vec3 ArrowObject::getHeadTailDiffPosFromCenter() const {
    return m_transHeader && m_transHeaderTail ? node().toLocal(m_transHeaderTail->position())
                                              : engine::Vec3(0);
}

engine::Node& ArrowObject::head() const {
    return m_transHeader ? *m_transHeader : node();
}
