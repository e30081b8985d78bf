/*
 * Builds one target from its data row and its template, and answers for it afterwards: its rings
 * and scores, its attributes, its place and its shot. GetTarget drives the build, and its steps
 * lean on each other: InitData finds the effect row, the rings and the scores, loadEffData fills
 * the pools from that row, findMotion collects the animations and hangs the row's clips on them,
 * and placement comes last. The heads-up pieces arrive in later frames through TargetObjLoader, so
 * their callbacks test that the target is still there. Shatter mode, decided by IsShatterOn,
 * changes both what is built and which attributes count.
 */
#include "targets/target_object.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/geometry/kiln_bounds.h"
#include "framework/quality/target_renderer_gather.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/sound_manager.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/shooter/shoot_data.h"
#include "screens/hud/score_anim.h"
#include "screens/hud/shatter_mesh_view.h"
#include "targets/breakables/exploding_fruit.h"
#include "targets/breakables/general_explode.h"
#include "targets/motion/animation_ext.h"
#include "targets/motion/animation_player.h"
#include "targets/motion/physical_target.h"
#include "targets/motion/round_animation.h"
#include "targets/target_manager.h"
#include "targets/target_obj_loader.h"
#include "targets/terrorists/target_terrorist.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view signName = "cmsdistancesign";
constexpr std::string_view signPrefix = "cmsdistancesign@";
constexpr std::string_view scoreNodeName = "score";
constexpr std::string_view arrowRootName = "root";
constexpr std::string_view bulletName = "bullet";
constexpr std::string_view waitSuffix = "_wait";
constexpr std::string_view staySuffix = "_stay";
/// Attributes that shatter mode overrules: in it every target stands and loses no life by the round.
constexpr int overruledInShatter = TargetAttribs::ExistByRound | TargetAttribs::DeadNextRound |
                                   TargetAttribs::RebornNextRound | TargetAttribs::ShowRandomOne;
constexpr float sparkleBlink = 0.1f;
constexpr float sparkleSeconds = 1.3f;
constexpr float bulletSeconds = 0.5f;
constexpr engine::Vec3 bulletGoal{0, 5, 0};
constexpr engine::Vec3 parkedPosition{0, -10, -10};

// Each pass takes two waits of 0.1 s, so `passed` grows by 0.2 and the loop ends after the seventh
// pass, at 1.4 s, the first value that is not below 1.3. The ring can be destroyed during a wait,
// hence the test after each one. It ends switched off.
engine::Routine blinkRing(engine::Ref<engine::Node> ring) {
    float passed = 0;
    ring->setActive(true);
    while (passed < sparkleSeconds) {
        co_yield engine::Seconds{sparkleBlink};
        if (!ring)
            co_return;
        ring->setActive(false);
        co_yield engine::Seconds{sparkleBlink};
        if (!ring)
            co_return;
        ring->setActive(true);
        passed += 2 * sparkleBlink;
    }
    ring->setActive(false);
}

engine::Routine flyBullet(engine::Ref<engine::Node> bullet) {
    co_yield engine::Seconds{bulletSeconds};
    if (bullet)
        bullet->setActive(false);
}

/// Every `Kind` in the subtree, switched off or not.
template <class Kind>
void collectAll(const engine::Node& root, std::vector<engine::Ref<Kind>>& into) {
    for (Kind* found : root.getAllInChildren<Kind>(engine::Search::All))
        into.emplace_back(found);
}

} // namespace

// Building

TargetObject::TargetObject(const ProTargetDataCfg& targetCfg, engine::Node& instance,
                           std::string_view markable)
    : m_targetData(targetCfg), m_objShape(instance), m_shape(instance.get<TargetData>()),
      m_terrorist(instance.get<TargetTerrorist>()) {
    m_life = targetCfg.Life;
    // A row without a single attribute bit cannot die.
    m_isImmortal = targetCfg.Attrib == 0;
    distanceMark = engine::lowerCase(targetCfg.ResourceName).find(signName) != std::string::npos;
    treasure = markable == treasureMark;
}

// Gives null when the template is missing, when it carries no TargetData, or when InitData refuses
// the row; in the last two cases the instance is destroyed at once, so that no half-built node
// stays in the scene. TargetData is tested before the constructor runs because shape() is relied
// on from then on.
std::unique_ptr<TargetObject> TargetObject::GetTarget(const ProTargetDataCfg& targetCfg, engine::Node& parent,
                                                      std::string_view markable, TargetManager& targetMgr,
                                                      bool noParent, bool inEdit) {
    const auto shapeTemplate = TargetObjLoader::loadTargetRes(targetCfg.ResourceName, targetCfg.ID);
    if (!shapeTemplate) {
        engine::log::error("Target row {}: there is no template \"{}\"", targetCfg.ID,
                           targetCfg.ResourceName);
        return nullptr;
    }
    engine::Node& instance = engine::instantiate(shapeTemplate, &parent);
    instance.setName(targetCfg.ResourceName);
    if (!instance.get<TargetData>()) {
        engine::log::error("Target row {}: the template \"{}\" is no target", targetCfg.ID,
                           targetCfg.ResourceName);
        instance.destroyNow();
        return nullptr;
    }
    std::unique_ptr<TargetObject> target(new TargetObject(targetCfg, instance, markable));
    if (!target->InitData()) {
        instance.destroyNow();
        return nullptr;
    }
    target->loadEffData(targetMgr, parent);
    // The template's own player replaces whatever InitData chose, and the two are linked both ways
    // so that the player can reach its target.
    if (AnimationPlayer* player = target->shape().shape.aniPlayer) {
        target->aniPlayer = player;
        player->targetObj = target.get();
    }
    instance.setParent(&parent, engine::Keep::LocalPose);
    instance.setLocalRotation(engine::Quat{1, 0, 0, 0});
    instance.setLocalScale(engine::Vec3{targetCfg.Scale});
    // The ending of the hit clip's name is a switch of its own: "fall_wait" sets bWaitWhenHited
    // and "fall_stay" sets bStayWhenHited. A name has one ending, so at most one of them is set.
    if (std::string_view(targetCfg.Hit).ends_with(waitSuffix))
        target->bWaitWhenHited = true;
    else if (std::string_view(targetCfg.Hit).ends_with(staySuffix))
        target->bStayWhenHited = true;
    target->findMotion();
    target->FindArrowRoot(arrowRootName);
    // Outside the editor a target starts hidden. Distance signs are the exception: placeAsSign,
    // which runs after this, switches them on again.
    instance.setActive(inEdit);
    target->placeAsRow(noParent);
    if (target->distanceMark)
        target->placeAsSign(markable);
    return target;
}

// False means that the target cannot be used, which happens just for a real target whose score
// group is missing or empty. A missing effect row is no failure: m_effGroupData stays empty and
// loadEffData then loads nothing.
bool TargetObject::InitData() {
    if (const auto* effects = Proxy<QV::Data::TargetEffectProxy>())
        if (const ProTargetEffectCfg* row = effects->get(shape().TargetEffectID))
            m_effGroupData = *row;
    if (!distanceMark)
        findScoreColliders();
    centre = shape().shape.center ? shape().shape.center : m_objShape;
    // Having a "score" node is what makes a target real. Anything else is complete at this point
    // and needs neither scores nor points.
    realTarget = KilnUtils::FindChild(m_objShape.get(), scoreNodeName) != nullptr;
    if (!realTarget)
        return true;
    const auto* scoreTable = Proxy<QV::Data::TargetScoreProxy>();
    const std::vector<int>* group =
        scoreTable ? scoreTable->getByGroup(shape().TargetScoreAreaGroupID) : nullptr;
    if (!group || group->empty()) {
        engine::log::error("Target row {}: its score group {} has no scores", m_targetData.ID,
                           shape().TargetScoreAreaGroupID);
        return false;
    }
    scores = *group;
    // The target starts with as many points as its best ring is worth: scores 10, 30 and 20 give
    // 30. The test above keeps the list from being empty, which max_element needs here because its
    // result is dereferenced.
    _shatter = m_totalShatter = *std::max_element(scores.begin(), scores.end());
    if (IsShowShatter()) {
        loadShatterDisplay();
        // A shattered target breaks up; a player of its own template takes over when it has one.
        aniPlayer = node().getInChildren<GeneralExplode>(engine::Search::All);
    }
    return true;
}

// The colliders listed in the template come first; the whole subtree is searched only when that
// list holds no live one. A collider counts as a ring when its name is a number, and the number
// less one is its index: "1" becomes 0 and "3" becomes 2, while "body" is passed over.
void TargetObject::findScoreColliders() {
    std::vector<engine::Collider*> candidates;
    for (const engine::Ref<engine::Collider>& collider : shape().colliders)
        if (collider)
            candidates.push_back(collider.get());
    if (candidates.empty())
        candidates = node().getAllInChildren<engine::Collider>(engine::Search::All);
    for (engine::Collider* collider : candidates)
        if (const std::optional<int> ring = engine::parseInt(collider->node().name()))
            m_dicScoreColliders.push_back({collider, *ring - 1});
}

void TargetObject::loadShatterDisplay() {
    const TargetShapeData& parts = shape().shape;
    // Both pieces arrive in a later frame, when the target may be gone, so the callbacks hold a
    // Ref and not a bare `this`.
    const engine::Ref<TargetObject> self(this);
    // The bar starts full at the points the target has when it arrives; the floating score waits for hits.
    const auto barArrived = [self](engine::Node& bar) {
        if (!self)
            return;
        if (ShatterMeshView* view = bar.getInChildren<ShatterMeshView>(engine::Search::All)) {
            self->shatterMeshView = *view;
            view->init(self->_shatter);
        }
    };
    // With a node made for the bar, the bar sits at that node's origin. Otherwise the bounds give
    // the position, and the bar hangs under the event node.
    if (parts.ShatterPosNode)
        TargetObjLoader::loadTargetShatter({}, *parts.ShatterPosNode, barArrived);
    else if (const KilnBounds* bounds = node().getInChildren<KilnBounds>(engine::Search::All);
             bounds && parts.EventNodeName)
        TargetObjLoader::loadTargetShatter(bounds->ShatterPos(), *parts.EventNodeName, barArrived);
    TargetObjLoader::loadTargetScore([self](engine::Node& score) {
        // The score was instantiated without a parent, so it would not go away with the target's
        // node and has to be destroyed here.
        if (!self) {
            score.destroy();
            return;
        }
        if (ScoreAnim* view = score.getInChildren<ScoreAnim>(engine::Search::All))
            self->scoreAnimView = *view;
    });
}

void TargetObject::loadEffData(TargetManager& targetMgr, engine::Node& parent) {
    if (!m_effGroupData)
        return;
    const ProTargetEffectCfg& row = *m_effGroupData;
    audioPool.load(targetMgr, TargetEffStatus::Active, row.ActivateSoundName);
    audioPool.load(targetMgr, TargetEffStatus::Death, row.DeathSoundName);
    audioPool.load(targetMgr, TargetEffStatus::Hit, row.HitSoundName);
    audioPool.load(targetMgr, TargetEffStatus::HitBase, row.HitBaseSoundName);
    fxPool.parent = parent;
    fxPool.load(targetMgr, TargetEffStatus::Active, row.ActivateEffName);
    // The pool gets both hit effects as one text with '&' between them, the ring effect first:
    // "ringA" and "hitB" become "ringA&hitB".
    fxPool.load(targetMgr, TargetEffStatus::Death, row.DeathEffName);
    fxPool.load(targetMgr, TargetEffStatus::Hit,
                std::string(row.HitEffRing) + "&" + std::string(row.HitEffName));
}

void TargetObject::findMotion() {
    collectAll(node(), m_physicalTargets);
    collectAll(node(), m_animExts);
    collectAll(node(), m_roundAnims);
    // Gathered before findAnimationClip runs, since that can add an animation to a carrier that
    // had none. One added that way is not in this list but is held by m_aniEventCtrl or
    // m_aniHitDeath, which is why ClearAll stops those two separately.
    for (engine::Animation* animation : node().getAllInChildren<engine::Animation>(engine::Search::All))
        m_aniEventCtrls.emplace_back(animation);
    const TargetShapeData& parts = shape().shape;
    m_aniEventCtrl = findAnimationClip(parts.EventNodeName.get(), m_targetData.CtrlAniFileName, "");
    // Both calls get the same carrier, so the hit and the death clip end up side by side on one
    // animation, told apart by their aliases.
    engine::Animation* hitClip = findAnimationClip(parts.HitDeathNode.get(), m_targetData.Hit, "hit");
    engine::Animation* deathClip = findAnimationClip(parts.HitDeathNode.get(), m_targetData.Death, "death");
    m_aniHitDeath = hitClip ? hitClip : deathClip;
    if (m_aniHitDeath)
        hitOriginal = m_aniHitDeath->node().localPosition();
}

// Null means that there is no carrier. An animation comes back even when the row names no clip or
// the clip fails to load, so a result is no proof that the alias can be played.
engine::Animation* TargetObject::findAnimationClip(engine::Node* carrier, std::string_view animName,
                                                   std::string_view alias) {
    if (!carrier)
        return nullptr;
    engine::Animation& animation = carrier->getOrAdd<engine::Animation>();
    animation.playAutomatically = false;
    if (CommonDefines::IsEmptyString(animName))
        return &animation;
    auto clip = TargetObjLoader::loadAnimationClipRes(animName, m_targetData.ID);
    if (!clip)
        return &animation;
    animation.addClip(clip, std::string(alias));
    // The empty alias belongs to the control clip, so the hit and death clips are never made the
    // default or started by themselves here.
    if (viewAttribute() == TargetAttribs::AutoPlay && alias.empty()) {
        animation.setDefaultClip(clip);
        animation.playAutomatically = true;
    }
    return &animation;
}

// The position is always relative to the parent, but the rotation is taken in world axes when the
// row was built without a parent row.
void TargetObject::placeAsRow(bool worldRotation) {
    SetPos(m_targetData.PosX, m_targetData.PosY, m_targetData.PosZ, false);
    SetRotation(m_targetData.RX, m_targetData.RY, m_targetData.RZ, worldRotation);
}

void TargetObject::placeAsSign(std::string_view markable) {
    const std::vector<std::string> parts = engine::split(markable, '@');
    if (parts.size() >= 2) {
        const std::optional<float> x = engine::parseFloat(parts[1]);
        const std::optional<float> y =
            parts.size() > 2 ? engine::parseFloat(parts[2]) : std::optional<float>(0);
        if (!x || !y) {
            engine::log::error("Target row {}: the mark text \"{}\" places signs at no number",
                               m_targetData.ID, markable);
        } else {
            const engine::Vec3 at = node().localPosition();
            node().setLocalPosition({at.x > 0 ? *x : -*x, *y, at.z});
        }
    }
    node().setActive(true);
}

// What it is

TargetTerrorist* TargetObject::terrorist() const {
    return m_terrorist.get();
}

bool TargetObject::isFruit() const {
    return dynamic_cast<const ExplodingFruit*>(shape().shape.aniPlayer.get()) != nullptr;
}

// The prefix is cut from the resource name and the rest is looked for in the mark text:
// "cmsdistancesign@30" leaves "30", which is found in "m@30". A name without the prefix is looked
// for whole.
bool TargetObject::theSpecDistance(std::string_view markable) const {
    std::string distance = m_targetData.ResourceName;
    if (const auto at = distance.find(signPrefix); at != std::string::npos)
        distance.erase(at, signPrefix.size());
    return markable.find(distance) != std::string_view::npos;
}

EnvMaterials TargetObject::material() const {
    const int value = m_targetData.Material;
    // The number comes from the data table, so it is checked against the range of the enum before
    // the cast; anything outside becomes None.
    return value >= 0 && value <= static_cast<int>(EnvMaterials::treasure_cash)
               ? static_cast<EnvMaterials>(value)
               : EnvMaterials::None;
}

TargetRendererGather* TargetObject::customerRenderer() const {
    // Targets without one draw as they are, whatever the device.
    return node().getInChildren<TargetRendererGather>(engine::Search::All);
}

int TargetObject::viewAttribute() const {
    // This goes by IsShatterOn and not by IsShowShatter, so in shatter mode a target without a
    // place for a bar loses the overruled attributes as well.
    return IsShatterOn() ? m_targetData.Attrib & ~overruledInShatter : m_targetData.Attrib;
}

// The two bits read together as a number from 0 to 3: the first alone gives Short_1, the second
// alone Short_2, both Short_3. The test for both has to come first, or the later ones would catch
// that case.
TrackDis_Status TargetObject::distanceLimit() const {
    const bool first = hasAttribute(TargetAttribs::Limit_Distance_1);
    const bool second = hasAttribute(TargetAttribs::Limit_Distance_2);
    if (first && second)
        return TrackDis_Status::Short_3;
    if (second)
        return TrackDis_Status::Short_2;
    return first ? TrackDis_Status::Short_1 : TrackDis_Status::None;
}

// Fields with an ID above Maxlevel never use shatter mode, whatever the group says. When the
// player data is not there yet, the group alone decides, and without a group the mode is off.
bool TargetObject::IsShatterOn() const {
    if (Core::DCore)
        if (const auto* player = RuntimeProxy<PlayerProxy>();
            player && player->param().choosenFieldID > Maxlevel)
            return false;
    const ABVersion* group = mGroup();
    return group && group->Shatter();
}

bool TargetObject::IsShowShatter() const {
    return IsShatterOn() &&
           (shape().shape.ShatterPosNode || node().getInChildren<KilnBounds>(engine::Search::All) != nullptr);
}

// Where it is

void TargetObject::SetPos(float x, float y, float z, bool world) {
    if (world)
        node().setPosition({x, y, z});
    else
        node().setLocalPosition({x, y, z});
}

void TargetObject::SetRotation(float x, float y, float z, bool world) {
    if (world)
        node().setEulerAngles({x, y, z});
    else
        node().setLocalEulerAngles({x, y, z});
}

// Never fails: an empty or unknown name gives the target's root node, so a caller cannot tell from
// the result that the child is missing. FindArrowRoot gives null in the same cases.
engine::Node& TargetObject::FindNode(std::string_view childName) const {
    if (CommonDefines::IsEmptyString(childName))
        return node();
    engine::Node* found = KilnUtils::FindChild(m_objShape.get(), childName);
    return found ? *found : node();
}

void TargetObject::FindArrowRoot(std::string_view rootName) {
    m_transArrowRoot =
        CommonDefines::IsEmptyString(rootName) ? nullptr : KilnUtils::FindChild(m_objShape.get(), rootName);
}

// Its rings

int TargetObject::getScoreIndex(const engine::Collider* collider) const {
    if (!collider)
        return -1;
    for (const ScoreCollider& ring : m_dicScoreColliders)
        if (ring.collider.get() == collider)
            return ring.index;
    return -1;
}

// Counts from 1, unlike the overload for colliders and unlike getScore. With scores 10, 8 and 6,
// the score 8 gives 2, whereas getScore(2) gives 6. When a score appears twice, the first place is
// given.
int TargetObject::getScoreIndex(int score) const {
    const auto found = std::find(scores.begin(), scores.end(), score);
    return found == scores.end() ? -1 : static_cast<int>(found - scores.begin()) + 1;
}

int TargetObject::getScore(int scoreIndex) const {
    if (scoreIndex < 0 || scoreIndex >= static_cast<int>(scores.size()))
        return -1;
    return scores[scoreIndex];
}

void TargetObject::ActivateCollider(bool enable) {
    // Switching on is ignored while the target is not activated, so that a call for a whole round
    // cannot make it hittable; switching off always goes through.
    if (enable && !IsActivated())
        return;
    for (const ScoreCollider& ring : m_dicScoreColliders)
        if (ring.collider)
            ring.collider->setEnabled(enable);
}

void TargetObject::sparkleOnCollision(ArrowObject* /*arrow*/, int hitScoreIndex) {
    if (!realTarget)
        return;
    engine::Node* rings = KilnUtils::FindChild(m_objShape.get(), scoreNodeName);
    // Ring nodes are named from 1 and the index counts from 0, so index 0 lights up the node "1"
    // under "score". A ring without such a node simply does not blink.
    engine::Node* ring = rings ? rings->find(std::to_string(hitScoreIndex + 1)) : nullptr;
    if (ring)
        shape().startRoutine(blinkRing(*ring));
}

engine::Node* TargetObject::bullet() {
    // The node is looked up once and kept. While there is none, each call searches again.
    if (!_bullet)
        _bullet = KilnUtils::FindChild(m_objShape.get(), bulletName);
    return _bullet.get();
}

void TargetObject::Fire() {
    engine::Node* shot = bullet();
    if (!shot)
        return;
    shot->setActive(true);
    if (Core::Sound)
        Core::Sound->Play("SE_SHOOT3");
    // The last shot left the bullet at (0, 5, 0), so it goes back to its parent's origin before
    // the new flight. The tween and flyBullet share bulletSeconds, so the bullet disappears as it
    // reaches its goal.
    shot->setLocalPosition({});
    engine::tween::move(*shot, bulletGoal, bulletSeconds);
    shape().startRoutine(flyBullet(*shot));
}

// Each animation is stopped before its reference is dropped, as it could not be reached through
// the target afterwards. With the ring list empty, the collider lookup gives -1 from here on. The
// nodes themselves stay in the scene.
void TargetObject::ClearAll() {
    m_dicScoreColliders.clear();
    audioPool.clearAll();
    fxPool.clearAll();
    KilnAnimUtility::SafeStop(m_aniEventCtrl.get());
    m_aniEventCtrl = nullptr;
    for (const engine::Ref<engine::Animation>& animation : m_aniEventCtrls)
        KilnAnimUtility::SafeStop(animation.get());
    m_aniEventCtrls.clear();
    KilnAnimUtility::SafeStop(m_aniHitDeath.get());
    m_aniHitDeath = nullptr;
    m_transArrowRoot = nullptr;
}

// Links both ways, then moves the successor to the world position (0, -10, -10), which overwrites
// the place its row gave it. Its row's rotation is applied again, this time in world axes, so a
// turned parent does not affect it.
void TargetObject::linkSuccessor(TargetObject& successor) {
    nextTarObj = successor;
    successor.prevTarObj = *this;
    successor.node().setPosition(parkedPosition);
    successor.SetRotation(successor.m_targetData.RX, successor.m_targetData.RY, successor.m_targetData.RZ,
                          true);
}
