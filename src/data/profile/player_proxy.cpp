#include "data/profile/player_proxy.h"

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "framework/tasks/async_task.h"
#include "framework/util/utils.h"
#include "sdk/tam_recorder.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>

namespace QV::Data {
namespace {

/// Ticks from 0001-01-01 to 1970-01-01, UTC: the stamps in the file count from the former.
constexpr std::int64_t ticksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t ticksPerMillisecond = PlayerProxy::TicksPerSec / 1000;
constexpr int arrowOfBowFrom = 500;
constexpr int arrowOfBowTo = 700;
constexpr int startingArrow = LocalUserManager::DefaultArrow;
constexpr int luckOutStepUp = 1;
constexpr int luckOutStepDown = -2;

using QV::Util::Utils;

const std::vector<int>* idsOf(const LocalUser::Owned& list) {
    return list ? &*list : nullptr;
}

} // namespace

/// `written` is what the file holds; `onItsWay` what it will hold once the saves handed to the worker
/// are written. Both are copies without medals, as the change test sees records.
struct PlayerProxy::SaveState {
    std::mutex lock;
    LocalUser written;
    std::optional<LocalUser> onItsWay;
    unsigned handedOver = 0;
    /// Writes of the file take turns, the worker's and those of a closing game alike.
    std::mutex writing;
};

PlayerProxy::PlayerProxy() : uData(local.load()), saving(std::make_shared<SaveState>()) {
    saving->written = LocalUserCmp::CheapCopy(user());
    _param.hand = user().hand;
    if (user().levelMedal)
        for (const MedalData& entry : *user().levelMedal)
            levelMedalHelper.store(entry.ID, entry);
}

PlayerProxy::~PlayerProxy() = default;

void PlayerProxy::create(int arm, int bow, int crossHair, int arrow, int field, Hand whichHand, int rSeed,
                         GameMode gMode) {
    _param = {arm, bow, crossHair, arrow, field, whichHand, rSeed, gMode};
}

// Progress

ShootPhase PlayerProxy::getMedal(int levelID) const {
    const MedalData* entry = levelMedalHelper.find(levelID);
    return entry ? static_cast<ShootPhase>(entry->Medal) : ShootPhase::None;
}

void PlayerProxy::EnterLevelWithLuckOut(bool isLuckOut) {
    user().luckOutLevel =
        std::clamp(user().luckOutLevel + (isLuckOut ? luckOutStepUp : luckOutStepDown), 0, LuckOutMaxLevel);
    asyncSave();
}

void PlayerProxy::changeParam() {
    const WinOrLose outcome = _sParam.winLose;
    const ShootPhase medal = _sParam.phase;
    _sParam.phase = ShootPhase::None;
    if (outcome == WinOrLose::Lose)
        return;

    const int field = _param.choosenFieldID;
    const bool newLevel = user().level < field;
    if (newLevel)
        user().level = field;

    bool rebuild = false;
    if (const MedalData* entry = levelMedalHelper.find(field)) {
        if (entry->Medal < static_cast<std::int16_t>(medal)) {
            levelMedalHelper.store(field, {field, static_cast<std::int16_t>(medal)});
            rebuild = true;
        } else if (!newLevel) {
            return;
        }
    } else {
        levelMedalHelper.store(field, {field, static_cast<std::int16_t>(medal)});
        rebuild = true;
    }
    // The medal list is rebuilt here, on the main thread, so that the worker only ever sees a copy.
    if (rebuild) {
        std::vector<MedalData> medals;
        for (const auto& [level, entry] : levelMedalHelper)
            medals.push_back(entry);
        user().levelMedal = std::move(medals);
    }
    postSave({});
}

// Coins

void PlayerProxy::addGold(int amount) {
    if (amount < 0)
        return;
    const std::int64_t sum = std::int64_t{static_cast<int>(user().gold)} + amount;
    user().gold = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

void PlayerProxy::spendGold(int amount) {
    if (amount > 0 && amount <= user().gold)
        user().gold = user().gold - amount;
}

// Hearts

std::int64_t PlayerProxy::nowTicks() const {
    return ticksAtUnixEpoch + engine::host().utcMilliseconds() * ticksPerMillisecond;
}

void PlayerProxy::GetHeart(int& hearts, int& seconds) const {
    const std::int64_t stamp = user().heartUtcTicks;
    if (stamp < 0) {
        hearts = MaxHeart;
        seconds = 0;
        return;
    }
    // The stamp may be anything a file held; the whole seconds are kept within 32 bits.
    const std::int64_t elapsed = (nowTicks() - stamp) / TicksPerSec;
    const auto e = static_cast<int>(
        std::clamp<std::int64_t>(elapsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    hearts = std::max(e / SecPerHeart, 0);
    seconds = std::max(SecPerHeart - e % SecPerHeart, 0);
    if (hearts >= MaxHeart) {
        hearts = MaxHeart;
        seconds = 0;
    }
}

int PlayerProxy::GetHeart() const {
    int hearts = 0;
    int seconds = 0;
    GetHeart(hearts, seconds);
    return hearts;
}

void PlayerProxy::AddHeart() {
    user().heartUtcTicks = -1;
    asyncSave();
}

void PlayerProxy::changeHearts(int step) {
    int hearts = 0;
    int seconds = 0;
    GetHeart(hearts, seconds);
    const int left = hearts + step;
    if (left < 0 || left > MaxHeart)
        return;
    // The refill under way keeps its time: the stamp moves by whole hearts.
    const std::int64_t since = std::int64_t{left} * SecPerHeart + (seconds != 0 ? SecPerHeart - seconds : 0);
    user().heartUtcTicks = nowTicks() - since * TicksPerSec;
    asyncSave();
}

// Equipment

LocalUser::Owned& PlayerProxy::owned(EquipType type) {
    switch (type) {
    case EquipType::Arm: return user().owned_arm;
    case EquipType::Bow: return user().owned_bow;
    case EquipType::Arrow: return user().owned_Arrow;
    case EquipType::Crosshair: break;
    }
    return user().owned_cross_hair;
}

bool PlayerProxy::addNewEquip(int id, EquipType type) {
    LocalUser::Owned& list = owned(type);
    if (Utils::inArray(id, idsOf(list)))
        return false;
    list = Utils::addOneMore(id, list.value_or(std::vector<int>{}));
    asyncSave();
    return true;
}

bool PlayerProxy::switchCurrentEquip(int id, EquipType type) {
    const LocalUser::Owned& list = owned(type);
    const bool isOwned = Utils::inArray(id, idsOf(list));
    if (isOwned) {
        switch (type) {
        case EquipType::Arm: setCurArm(id); break;
        case EquipType::Arrow: setCurArrow(id); break;
        case EquipType::Crosshair: setCurCrossHair(id); break;
        case EquipType::Bow:
            setCurBow(id);
            setCurArrow(id >= arrowOfBowFrom && id <= arrowOfBowTo ? id : startingArrow);
            TamRecorder::RecordUserBehavior(TamRecorder::UserBehavior::ChangeBow);
            break;
        }
    }
    asyncSave();
    return isOwned;
}

// Saving

bool PlayerProxy::changedSinceSave() const {
    const std::lock_guard guard(saving->lock);
    return !LocalUserCmp::Compare(saving->onItsWay ? *saving->onItsWay : saving->written, user());
}

void PlayerProxy::asyncSave(std::function<void()> jobDone) {
    if (!changedSinceSave()) {
        Utils::SafeInvoke(jobDone);
        return;
    }
    postSave(std::move(jobDone));
}

void PlayerProxy::postSave(std::function<void()> jobDone) {
    auto copy = std::make_shared<LocalUserData>(uData);
    unsigned number = 0;
    {
        const std::lock_guard guard(saving->lock);
        saving->onItsWay = LocalUserCmp::CheapCopy(*copy->user);
        number = ++saving->handedOver;
    }
    // The save must not be lost to a busy worker: it waits its turn.
    AsyncTask::Instance().RunWhenFree(
        [state = saving, local = local, copy, number, jobDone = std::move(jobDone)]() mutable {
            bool written = false;
            {
                const std::lock_guard turn(state->writing);
                written = local.save(*copy);
            }
            {
                const std::lock_guard guard(state->lock);
                if (written)
                    state->written = LocalUserCmp::CheapCopy(*copy->user);
                // After a failure the next change test runs against what the file really holds.
                if (number == state->handedOver)
                    state->onItsWay.reset();
            }
            Utils::SafeInvoke(jobDone);
        });
}

void PlayerProxy::saveNow() {
    AsyncTask::Instance().WaitUntilIdle();
    {
        // A worker that has stopped never writes what it still holds, so only the file itself counts.
        const std::lock_guard guard(saving->lock);
        if (LocalUserCmp::Compare(saving->written, user()))
            return;
    }
    LocalUserData copy = uData;
    bool written = false;
    {
        const std::lock_guard turn(saving->writing);
        written = local.save(copy);
    }
    if (written) {
        const std::lock_guard guard(saving->lock);
        saving->written = LocalUserCmp::CheapCopy(*copy.user);
    }
}

} // namespace QV::Data
