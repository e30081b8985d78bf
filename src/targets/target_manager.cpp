/*
 * Builds the targets of a field and runs them round by round. `load` comes first: it builds signs,
 * treasure and round targets through `LoadTree`, and only then links successors and shuffles the
 * random targets, as both need the finished lists. `targets` owns the objects, while the lists by
 * round, the treasure and the waiting ones merely point to them, so one target can stand in
 * several rounds. The round methods work on the list of the round they are given, mostly through
 * `targetsOf` or `liveTargetsOf`.
 */
#include "targets/target_manager.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/core/random.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "framework/boot/core.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/target_renderer_gather.h"
#include "framework/scene/kiln_utils.h"
#include "framework/util/random_generator.h"
#include "gameplay/field/base_field.h"
#include "gameplay/field/miss_collider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/shoot_data.h"
#include "targets/terrorists/target_terrorist.h"
#include "targets/treasure/treasure_manager.h"

#include <algorithm>

namespace {

// The manager that `Instance` hands out. It need not be `owned`: `load` puts whichever manager
// runs it here.
TargetManager* current = nullptr;
std::unique_ptr<TargetManager> owned;

/// Distance signs stand every 20 from 30 on; each has a row for either side.
constexpr int firstSign = 30;
constexpr int signStep = 20;
/// How far behind the farthest target the miss wall stands.
constexpr float missBeyondFarthest = 130;
/// A distance sign's name, and the heights (metres) that its planar shadow and a target's fall from.
constexpr std::string_view distanceSignPrefix = "cmsdistancesign@";
constexpr float signShadowHeight = 0.5f;
constexpr float targetShadowHeight = 0.03f;
/// How far to either side (metres) a target's planar shadow may fall.
constexpr float shadowReach = 50;

/// Each renderer gets a material of its own, for the signs of marked distances share theirs.
void greyOut(engine::Node& target) {
    for (engine::Renderer* renderer : target.getAllInChildren<engine::Renderer>(engine::Search::All))
        if (const std::shared_ptr<engine::Material> material = renderer->ownMaterial()) {
            material->setKeyword("GRAY_OFF", false);
            material->setKeyword("GRAY_ON", true);
        }
}

const ProTargetDataCfg* targetRow(int id) {
    const auto* rows = Proxy<QV::Data::TargetDataProxy>();
    return rows ? rows->get(id) : nullptr;
}

std::string_view treasureName(TreasureType kind) {
    return kind == TreasureType::Treasure_Gold ? "treasure_gold" : "treasure_cash";
}

std::string_view beforeFirst(std::string_view text, char separator) {
    return text.substr(0, text.find(separator));
}

} // namespace

// With a match, this builds a fresh manager and destroys the previous `owned` one, so pointers
// kept from an earlier call go stale. Without one it just returns `current`, which may be null.
TargetManager* TargetManager::Instance(ShootMediator* forMatch) {
    if (forMatch) {
        owned = std::make_unique<TargetManager>();
        owned->mediator = forMatch;
        current = owned.get();
    }
    return current;
}

// Building

void TargetManager::load(Match forMatch, const ProFieldDataCfg& fieldCfg) {
    match = std::move(forMatch);
    if (current != this)
        current = this;
    missColl = MissCollider::ctorOne();
    if (const auto* factors = Proxy<QV::Data::RoundFactorProxy>())
        if (const auto* group = factors->getGroup(fieldCfg.RoundFactorGroupID))
            mRoundGroup = *group;
    LoadMarkTargets(fieldCfg.Mark);
    TreasureManager& treasures = TreasureManager::Instance();
    if (treasures.enable())
        loadTreasure(treasures);
    loadRounds(fieldCfg.Mark);
    engine::Node* field = StaticObjectManager::goField.get();
    postProcessIfLoadFinished(fieldCfg.Mark,
                              field ? field->getInChildren<BaseField>(engine::Search::All) : nullptr);
    sortRandomTargets();
    CachedManager::clearAll();
    // The farthest and nearest distances are final only now that the targets have been through
    // `measure`.
    missColl->SetEnvs(Max_Target_Z, missBeyondFarthest, match.targetRoot.get());
    treasures.initData(static_cast<int>(Min_Target_Z), static_cast<int>(Max_Target_Z), match.globalRandom);
}

void TargetManager::LoadMarkTargets(std::string_view markable) {
    if (KilnUtils::isNullOrEmprty(markable) || engine::lowerCase(markable) == "none")
        return;
    // The distances stand before the '@', and only the last of them counts here: from "50,70@50"
    // it is 70.
    const std::vector<std::string> distances = engine::split(beforeFirst(markable, '@'), ',');
    const std::optional<int> farthest = engine::parseInt(distances.back());
    if (!farthest) {
        engine::log::error("The mark text \"{}\" ends in no whole distance; the field has no signs",
                           markable);
        return;
    }
    // With 70 as the last distance this tries rows 30, -30, 50, -50, 70 and -70; with 60 it stops
    // after 50. A missing row leaves out just its own sign.
    for (int distance = firstSign; distance <= *farthest; distance += signStep)
        for (const int id : {distance, -distance})
            if (const ProTargetDataCfg* row = targetRow(id))
                LoadTree(*row, nullptr, signRound, markable);
}

// Only the gold row is built directly. `enlist` records treasure by its resource name, and the
// loop sets up whatever has been recorded by then, so a cash target takes part if it was built as
// a child, for example.
void TargetManager::loadTreasure(TreasureManager& tm) {
    if (const ProTargetDataCfg* row = targetRow(static_cast<int>(TreasureType::Treasure_Gold)))
        LoadTree(*row, nullptr, treasureRound, TargetObject::treasureMark);
    for (const auto& [kind, target] : treasureTargets)
        tm.init(*target);
}

void TargetManager::loadRounds(std::string_view markable) {
    for (std::size_t i = 0; i < mRoundGroup.size(); ++i) {
        const ProRoundFactorGCfg& factor = mRoundGroup[i];
        const auto* groupRows = GetTargetIDs(factor.TargetGroupID, static_cast<int>(i));
        if (!groupRows)
            continue;
        for (const ProTargetGroupCfg& member : *groupRows)
            loadById(member.TargetID, nullptr, factor.Round, markable);
    }
}

// Picks one group out of a comma-separated list: a draw of 1 from "11,12,13" takes group 12. A
// single id, or a match without a generator, takes the first. Empty text, an id that is no whole
// number or a missing table gives null.
const std::vector<ProTargetGroupCfg>* TargetManager::GetTargetIDs(std::string_view strGroupId,
                                                                  int index) const {
    if (strGroupId.empty())
        return nullptr;
    const std::vector<std::string> ids = engine::split(strGroupId, ',');
    const int count = static_cast<int>(ids.size());
    int chosen = 0;
    if (count > 1 && match.globalRandom)
        // A drawn value of exactly 1 would name the entry past the last.
        chosen = std::clamp(match.globalRandom->GetRange(index, 0, count), 0, count - 1);
    const std::optional<int> groupId = engine::parseInt(ids[chosen]);
    const auto* groups = Proxy<QV::Data::TargetGroupProxy>();
    return groupId && groups ? groups->getByGroup(*groupId) : nullptr;
}

void TargetManager::loadById(int id, engine::Node* parent, int round, std::string_view markable) {
    if (const ProTargetDataCfg* row = targetRow(id))
        smartLoadTree(*row, parent, round, markable);
}

// Builds a target and, ahead of time, the chain of rows that are to succeed it, under the same
// parent and in the same round, because `linkSuccessor` later looks for them among `targets`.
// Another `DieRule` or a `ReID` of 0 or less ends the chain.
void TargetManager::smartLoadTree(const ProTargetDataCfg& targetCfg, engine::Node* parent, int round,
                                  std::string_view markable) {
    std::vector<int> chain{targetCfg.ID};
    LoadTree(targetCfg, parent, round, markable);
    const ProTargetDataCfg* row = &targetCfg;
    while ((row->DieRule == static_cast<int>(TargetDieAttribs::ImmediatelyReborn) ||
            row->DieRule == static_cast<int>(TargetDieAttribs::NextRoundReborn)) &&
           row->ReID > 0) {
        // Without this check, row 5 leading to 6 and 6 back to 5 would build targets without end;
        // with it, each is built once.
        if (std::find(chain.begin(), chain.end(), row->ReID) != chain.end()) {
            engine::log::error("Target row {}: its successors lead back to row {}; the chain ends there",
                               row->ID, row->ReID);
            return;
        }
        row = targetRow(row->ReID);
        if (!row)
            return;
        chain.push_back(row->ID);
        LoadTree(*row, parent, round, markable);
    }
}

// Builds one target, then its child rows and waves, which come back here through `loadById`. Null
// means that nothing was built or listed, and the children are left out too.
TargetObject* TargetManager::LoadTree(const ProTargetDataCfg& cfg, engine::Node* parentTrans, int round,
                                      std::string_view markable) {
    // `rowsBeingBuilt` holds the rows whose children are being built right now, so a row is
    // refused only inside itself; it may still be built twice side by side.
    if (std::find(rowsBeingBuilt.begin(), rowsBeingBuilt.end(), cfg.ID) != rowsBeingBuilt.end()) {
        engine::log::error("Target row {}: it is among its own children; it is left out there", cfg.ID);
        return nullptr;
    }
    const bool noParent = parentTrans == nullptr;
    engine::Node* parent = noParent ? match.targetRoot.get() : parentTrans;
    if (!parent) {
        engine::log::error("Target row {}: there is no node to build it under", cfg.ID);
        return nullptr;
    }
    std::unique_ptr<TargetObject> built = TargetObject::GetTarget(cfg, *parent, markable, *this, noParent);
    if (!built)
        return nullptr;
    // The reference stays good after the move into `targets`: the object keeps its place on the
    // heap, even when the children make that vector grow.
    TargetObject& target = *built;
    targets.push_back(std::move(built));
    enlist(target, round);
    measure(target, noParent ? nullptr : parentTrans);
    rowsBeingBuilt.push_back(cfg.ID);
    loadChildRows(target, round, markable);
    loadWaves(target, round, markable);
    rowsBeingBuilt.pop_back();
    return &target;
}

void TargetManager::enlist(TargetObject& target, int round) {
    auto [list, created] = roundTargets.try_emplace(round);
    // Only the first target of a round can raise `maxRound`, since later ones find the list
    // already there.
    if (created && match.player && round > match.player->maxRound)
        match.player->maxRound = round;
    list->second.push_back(&target);
    Targets& randomOnes = roundRandomTargets[round];
    if (target.hasAttribute(TargetAttribs::ShowRandomOne))
        randomOnes.push_back(&target);
    if (target.isTreasure())
        for (const TreasureType kind : {TreasureType::Treasure_Gold, TreasureType::Treasure_Cash})
            if (engine::lowerCase(target.row().ResourceName) == treasureName(kind))
                treasureTargets[kind] = &target;
}

void TargetManager::measure(const TargetObject& target, const engine::Node* parent) {
    // `PosZ` counts from the parent, so a child at 5 under a node at 30 lies at 35.
    const float z = target.row().PosZ + (parent ? parent->position().z : 0);
    Max_Target_Z = std::max(Max_Target_Z, z);
    // 0 stands for no distance yet, so the first real target sets the minimum; after 50, one at 30
    // lowers it and one at 70 does not.
    if (target.isRealTarget() && !target.isTreasure() && (Min_Target_Z == 0 || Min_Target_Z > z))
        Min_Target_Z = z;
}

void TargetManager::loadChildRows(const TargetObject& target, int round, std::string_view markable) {
    const ProTargetDataCfg& row = target.row();
    if (CommonDefines::IsEmptyString(row.Child))
        return;
    const std::vector<std::string> ids = engine::split(row.Child, '#');
    const std::vector<std::string> nodes =
        CommonDefines::IsEmptyString(row.cNode) ? std::vector<std::string>{} : engine::split(row.cNode, '#');
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids and node names pair up by position: with ids "7#8" and the single name "arm", 7 goes
        // under that node and 8 under the match's root.
        engine::Node* parent = i < nodes.size() ? &target.FindNode(nodes[i]) : nullptr;
        if (const std::optional<int> id = engine::parseInt(ids[i]))
            loadById(*id, parent, round, markable);
    }
}

// Wave 0 joins the container's own round, and each later wave the round after: in round 2, the
// waves "5#6" and "7" put 5 and 6 into round 2 and 7 into round 3.
void TargetManager::loadWaves(const TargetObject& target, int round, std::string_view markable) {
    const TargetChild* waves = target.node().get<TargetChild>();
    if (!waves)
        return;
    if (match.player)
        match.player->roundIntervals = waves->roundIntervals;
    // Runs on across the waves, so 7 in that example takes the third node. Text that is no number
    // takes none.
    std::size_t spawn = 0;
    for (std::size_t wave = 0; wave < waves->roundTargetIds.size(); ++wave)
        for (const std::string& entry : engine::split(waves->roundTargetIds[wave], '#')) {
            const std::optional<int> id = engine::parseInt(entry);
            if (!id)
                continue;
            if (spawn >= waves->nodes.size() || !waves->nodes[spawn]) {
                engine::log::error("Target row {}: no spawn point is left for target {}; it is left out",
                                   target.row().ID, *id);
                continue;
            }
            loadById(*id, waves->nodes[spawn++].get(), round + static_cast<int>(wave), markable);
        }
}

void TargetManager::postProcessIfLoadFinished(std::string_view markable, BaseField* field_env) {
    for (const std::unique_ptr<TargetObject>& target : targets)
        dressForDevice(*target, markable, field_env);
    for (const std::unique_ptr<TargetObject>& target : targets)
        linkSuccessor(*target);
}

void TargetManager::dressForDevice(const TargetObject& target, std::string_view markable,
                                   const BaseField* field_env) {
    // Without a gatherer or hardware data nothing changes, and a sign is not greyed either.
    TargetRendererGather* gather = target.customerRenderer();
    if (!gather || !Core::hardware)
        return;
    const bool sign = target.row().ResourceName.starts_with(distanceSignPrefix);
    const float ground = sign ? target.node().position().y : 0;
    const float height = sign ? signShadowHeight : targetShadowHeight;
    gather->ApplyShadow(Core::hardware->s_feature(), field_env, ground, height);
    gather->ApplySpecular(Core::hardware->m_feature(), field_env);
    // The shadow falls well beside the mesh; the mesh is not culled while its shadow is in view.
    for (const engine::Ref<engine::MeshRenderer>& filter : gather->all_MeshFilter)
        if (filter && filter->mesh)
            filter->mesh->bounds.extents.x = shadowReach;
    if (sign && !target.theSpecDistance(markable))
        greyOut(target.node());
}

// Takes the first target of the successor row that has no predecessor yet. If rows 5 and 6 were
// each built twice, each 5 thus gets a 6 of its own.
void TargetManager::linkSuccessor(TargetObject& target) {
    if (!target.hasNextTarObj())
        return;
    for (const std::unique_ptr<TargetObject>& candidate : targets)
        if (candidate->row().ID == target.row().ReID && !candidate->hasPredecessor() &&
            candidate.get() != &target) {
            target.linkSuccessor(*candidate);
            return;
        }
}

// Draws targets one by one out of the old list into a new one: from A, B and C a draw of 1 puts B
// first, and the next draw is between A and C.
void TargetManager::sortRandomTargets() {
    mCurRandomIdx = 0;
    for (auto& [round, list] : roundRandomTargets) {
        Targets shuffled;
        while (!list.empty()) {
            const int drawn = engine::random::below(static_cast<int>(list.size()));
            shuffled.push_back(list[drawn]);
            list.erase(list.begin() + drawn);
        }
        list = std::move(shuffled);
    }
}

void TargetManager::ClearAll() {
    for (const std::unique_ptr<TargetObject>& target : targets)
        target->ClearAll();
    targets.clear();
    roundTargets.clear();
    roundRandomTargets.clear();
    mRoundGroup.clear();
}

// Rounds

std::span<TargetObject* const> TargetManager::targetsOf(int round) const {
    // `find` adds no entry for an unknown round, as `[]` would; other methods take an entry to
    // mean that the round exists. The span views the list itself and must not be used after that
    // list grows.
    const auto found = roundTargets.find(round);
    if (found == roundTargets.end())
        return {};
    return found->second;
}

TargetManager::Targets TargetManager::liveTargetsOf(int round) const {
    Targets live;
    for (TargetObject* target : targetsOf(round))
        if (target->IsActivated())
            live.push_back(target);
    return live;
}

// Activates the round and then moves its random targets that wait from the round's list to
// `waitTargets`. Once none is left in the former, each show puts up one from the latter.
void TargetManager::showRoundTarget(int round) {
    for (TargetObject* target : targetsOf(round))
        target->Activate();
    Targets& randomOnes = roundRandomTargets[round];
    // Walks backwards, because erasing an entry shifts only those behind it, which have been seen
    // already.
    for (auto at = randomOnes.size(); at-- > 0;)
        if (randomOnes[at]->IsWait()) {
            waitTargets.push_back(randomOnes[at]);
            randomOnes.erase(randomOnes.begin() + static_cast<std::ptrdiff_t>(at));
        }
    if (randomOnes.empty() && !waitTargets.empty()) {
        // The remainder wraps the turn around: with three waiting, index 3 leads back to 0.
        const std::size_t i = mCurRandomIdx % waitTargets.size();
        waitTargets[i]->Idle();
        mCurRandomIdx = i + 1;
    }
}

// Carries live targets over into the next round, and does nothing if either round has no list.
// Those carried over stay in the old list as well.
void TargetManager::roundToNextRound(int round) {
    const auto next = roundTargets.find(round + 1);
    if (!roundTargets.contains(round) || next == roundTargets.end())
        return;
    for (TargetObject* target : liveTargetsOf(round)) {
        // Villains stay in their round, and hostages are led away.
        if (TargetTerrorist* terrorist = target->terrorist())
            terrorist->Save();
        else
            next->second.push_back(target);
    }
}

void TargetManager::BumbExplode(engine::Vec3 pos, float distance, const PlayerInfo& pInfo, ShootData& shot) {
    const auto round = roundTargets.find(pInfo.curRound);
    if (round == roundTargets.end())
        return;
    // Those that the blast kills leave the list as it is walked.
    const Targets nearBy = round->second;
    for (TargetObject* target : nearBy) {
        TargetTerrorist* terrorist = target->terrorist();
        // A terrorist exactly at `distance` is spared, as are the dead and all other kinds of
        // target.
        if (target->IsDead() || !terrorist || glm::distance(target->getWorldPos(), pos) >= distance)
            continue;
        terrorist->ExplodeHit(pos);
        shot.listResults.push_back(
            ShootResult::GetData(1, pos, pos, pos, 0, 0, terrorist->explodeHitScore, nullptr));
    }
}

void TargetManager::PlayRoundAnimations(int round) {
    for (TargetObject* target : targetsOf(round))
        target->PlayRoundAnimations(round);
}

int TargetManager::roundFire(int round) {
    // The shooters are gathered before the first shot, so the count covers all that were told to
    // fire, whatever the shots change.
    const Targets shooters = foundRealTarget(round);
    for (TargetObject* target : shooters)
        target->Fire();
    return static_cast<int>(shooters.size());
}

void TargetManager::PauseRoundAnim(int round) {
    for (TargetObject* target : liveTargetsOf(round))
        target->PauseAnimation();
}

void TargetManager::ResumeRoundAnim(int round) {
    for (TargetObject* target : liveTargetsOf(round))
        target->ResumeAnimation();
}

void TargetManager::StopRoundAnim(int round) {
    for (TargetObject* target : liveTargetsOf(round))
        target->StopAnimation();
}

void TargetManager::UnFreezeTargets() {
    for (const std::unique_ptr<TargetObject>& target : targets)
        target->UnFreezeTargets();
}

void TargetManager::resetAnimRoundTarget(int round) {
    for (TargetObject* target : targetsOf(round))
        if (target->dieRule() != TargetDieAttribs::Do_Nothing)
            target->resetAnimFirstPlay();
}

// Adds the first treasure of the given kind in `startRound` to `endRound`, without taking it out
// of the former.
void TargetManager::switchRoundTarget(int startRound, int endRound, TreasureType customizeType) {
    const auto to = roundTargets.find(endRound);
    if (to == roundTargets.end())
        return;
    for (TargetObject* target : targetsOf(startRound))
        if (target->isTreasure() &&
            engine::lowerCase(target->row().ResourceName) == treasureName(customizeType)) {
            // The return has to follow the push: if both rounds are the same, the push may move
            // the list that the loop walks.
            to->second.push_back(target);
            return;
        }
}

// Does not look for the target in the list first, so a second call lists it twice.
void TargetManager::switchRoundTarget(TargetObject& to, int tarRound) {
    if (const auto list = roundTargets.find(tarRound); list != roundTargets.end())
        list->second.push_back(&to);
}

// Finding

std::vector<TargetObject*> TargetManager::foundRealTarget(int round) const {
    Targets real;
    for (TargetObject* target : liveTargetsOf(round))
        if (target->isRealTarget())
            real.push_back(target);
    return real;
}

// Searches the whole round, live or not; the first target that knows the collider wins.
TargetObject* TargetManager::foundTarget(int round, const engine::Collider* collider) const {
    for (TargetObject* target : targetsOf(round))
        if (target->FindCollider(collider))
            return target;
    return nullptr;
}

TargetObject* TargetManager::FindObject(int round, int id) const {
    for (TargetObject* target : targetsOf(round))
        if (target->ID() == id)
            return target;
    return nullptr;
}

// Widens the range that the caller passes in, so `min` and `max` need starting values: 10 and 0
// with the scores 3 and 8 become 3 and 8. Without scores they stay as they were.
void TargetManager::getScoreRange(int group_id, int& min, int& max) {
    const auto* table = Proxy<QV::Data::TargetScoreProxy>();
    if (const std::vector<int>* scores = table ? table->getByGroup(group_id) : nullptr)
        for (const int score : *scores) {
            min = std::min(min, score);
            max = std::max(max, score);
        }
}

// One penetrable target is enough, live or not; an empty or unknown round gives false.
bool TargetManager::isInteractive(int round) const {
    const auto through = targetsOf(round);
    return std::any_of(through.begin(), through.end(), [](const TargetObject* target) {
        return target->hasAttribute(TargetAttribs::IsPenetrative);
    });
}

void TargetManager::roundInteractiveCollision(int round, bool enable) {
    for (TargetObject* target : targetsOf(round))
        if (target->hasAttribute(TargetAttribs::IsPenetrative))
            target->ActivateCollider(enable);
}
