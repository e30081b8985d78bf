/*
 * Keeps one treasure for each kind and limits how often a kind pays in a match. `init` registers a
 * treasure and gives it a pointer back to this manager, through which a destroyed treasure calls
 * `gainTreasure`. `initData` sets the counts back to zero for a new match, and `gainTreasure`
 * checks them against `MAX_TIMES` before it pays.
 */
#include "targets/treasure/treasure_manager.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/node.h"
#include "targets/target_object.h"
#include "targets/treasure/treasure_target.h"

namespace {

constexpr std::array allKinds{TreasureType::Treasure_Gold, TreasureType::Treasure_Cash};

/// Gold takes the first 80 of each 100 draws, cash the rest.
std::array<TreasureType, 100> weightTable() {
    std::array<TreasureType, 100> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = i < 80 ? TreasureType::Treasure_Gold : TreasureType::Treasure_Cash;
    return table;
}

} // namespace

// These are upper bounds, not shares: a draw of 79 is still gold, 80 is already cash, so cash has
// 20 of the 100. They must agree with `weightTable`.
const std::map<TreasureType, int> TreasureManager::THRESHOLD_RANDOM{{TreasureType::Treasure_Gold, 80},
                                                                    {TreasureType::Treasure_Cash, 100}};
const std::array<TreasureType, 100> TreasureManager::THRESHOLD_RANDOM_HELPER = weightTable();
// `gainTreasure` reads this with `at`, which throws for a kind that has no entry, so a new kind
// needs one here.
const std::map<TreasureType, int> TreasureManager::MAX_TIMES{{TreasureType::Treasure_Gold, 2},
                                                             {TreasureType::Treasure_Cash, 1}};

TreasureManager::TreasureManager() : pProxy(RuntimeProxy<QV::Data::PlayerProxy>()) {}

bool TreasureManager::enable() const {
    const ABVersion* group = mGroup();
    // With no group at all there is no treasure either.
    return group && group->Capital();
}

void TreasureManager::init(TargetObject& goTreasure) {
    auto* found = goTreasure.node().get<TreasureTarget>();
    if (!found)
        return;
    found->treasureMgr = this;
    found->init(goTreasure);
    // One treasure is kept for each kind, so a second one of the same kind takes the place of the
    // first.
    kilnTreasureObjects[found->tType] = found;
}

void TreasureManager::initData(int nearZ, int farZ, RandomGenerator* globalRandom) {
    // The gold total is not touched here; it runs on until `setTotalGain` changes it.
    for (const TreasureType kind : allKinds) {
        receivedTimes[kind] = 0;
        createdTimes[kind] = 0;
    }
    random = globalRandom;
    minZ = nearZ;
    maxZ = farZ;
}

TreasureTarget* TreasureManager::treasure(TreasureType kind) const {
    const auto found = kilnTreasureObjects.find(kind);
    return found == kilnTreasureObjects.end() ? nullptr : found->second.get();
}

int TreasureManager::received(TreasureType kind) const {
    const auto found = receivedTimes.find(kind);
    return found == receivedTimes.end() ? 0 : found->second;
}

void TreasureManager::pauseTreasure() {
    if (!enable())
        return;
    if (TreasureTarget* gold = treasure(TreasureType::Treasure_Gold); gold && gold->Exist())
        gold->pause();
}

void TreasureManager::resumeTreasure() {
    if (!enable())
        return;
    if (TreasureTarget* gold = treasure(TreasureType::Treasure_Gold); gold && gold->Exist())
        gold->resume();
}

void TreasureManager::gainTreasure(TreasureType treasureType, int val) {
    // A kind without an entry, as after `clear`, starts here at 0. The reference lets the count go
    // up in place below. Gold may pay 2 times, so its third call returns before anything is added.
    int& paid = receivedTimes[treasureType];
    if (paid >= MAX_TIMES.at(treasureType))
        return;
    if (treasureType == TreasureType::Treasure_Gold) {
        // The profile may have come after this manager did.
        if (!pProxy)
            pProxy = RuntimeProxy<QV::Data::PlayerProxy>();
        if (pProxy)
            pProxy->addGold(val);
        _gainGod += val;
    }
    // Cash is counted as well, although it adds no gold.
    ++paid;
}

void TreasureManager::saveCache() {
    if (!cachedTarObj)
        return;
    for (const auto& [kind, found] : kilnTreasureObjects) {
        if (!found)
            continue;
        engine::Node& root = found->node();
        root.setParent(nullptr);
        root.keepAcrossScenes();
        root.setPosition({});
        root.setRotation(engine::Quat{1, 0, 0, 0});
        root.setActive(false);
    }
}

// The gold total and the distances stay as they are.
void TreasureManager::clear() {
    createdTimes.clear();
    receivedTimes.clear();
    kilnTreasureObjects.clear();
}
