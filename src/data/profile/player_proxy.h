#pragma once

#include "data/data_source.h"
#include "data/profile/local_user.h"
#include "data/profile/local_user_data.h"
#include "data/profile/local_user_manager.h"
#include "data/profile/player_parameters.h"
#include "data/tables/row_map.h"

#include <functional>
#include <memory>

namespace QV::Data {

/// The player's profile: coins, equipment, hearts, medals and settings, and the match in hand.
/// Reach it with `RuntimeProxy<PlayerProxy>()`, on the main thread. Only what says so saves, and a save
/// writes a copy of the record taken when it was asked for, on the worker.
class PlayerProxy final : public IModelNetwork {
public:
    static constexpr int CodeCountPerBox = 5;
    static constexpr int LuckOutMaxLevel = 3;
    static constexpr int MaxHeart = 5;
    static constexpr int SecPerHeart = 1800;
    static constexpr std::int64_t TicksPerSec = 10'000'000;

    /// Loads the saved record, or starts a new one.
    PlayerProxy();
    ~PlayerProxy() override;

    // The match

    const PlayerParameter& param() const { return _param; }
    void create(int arm, int bow, int crossHair, int arrow, int field, Hand whichHand, int rSeed,
                GameMode gMode);

    const PlayerShootParam& shootParam() const { return _sParam; }
    void setShootParam(const PlayerShootParam& result) { _sParam = result; }

    /// Uses up the match's result. A win raises the level reached and the level's medal, and saves.
    void changeParam();

    /// The last match's medal, until the music has seen it on the way back to the lobby.
    ShootPhase forBGPhase = ShootPhase::None;

    // Progress

    int maxlevel() const { return user().level; }
    void setMaxlevel(int level) { user().level = level; }
    ShootPhase getMedal(int levelID) const;

    int RewardBowId() const { return user().RewardBowId; }
    void setRewardBowId(int id) { user().RewardBowId = id; }
    int RewardCodeCount() const { return user().RewardCodeCount; }
    void setRewardCodeCount(int count) { user().RewardCodeCount = count; }

    int LuckOutLevel() const { return user().luckOutLevel; }
    void setLuckOutLevel(int level) { user().luckOutLevel = level; }
    /// One step up with luck, two down without. Saves.
    void EnterLevelWithLuckOut(bool isLuckOut);

    // Coins

    int curGold() const { return user().gold; }
    /// Ignores a negative amount, and stops at the largest balance there is.
    void addGold(int amount);
    /// Does nothing unless the player has that much.
    void spendGold(int amount);

    // Hearts

    /// `seconds` is the time until the next heart, and 0 when they are full.
    void GetHeart(int& hearts, int& seconds) const;
    int GetHeart() const;
    bool HasHeart() const { return GetHeart() > 0; }
    bool IsHeartFull() const { return GetHeart() >= MaxHeart; }
    /// Refills them all. Saves.
    void AddHeart();
    /// Takes one, if there is one, and keeps the refill that is under way. Saves.
    void UseHeart() { changeHearts(-1); }

    std::int64_t HeartUtcTicks() const { return user().heartUtcTicks; }
    void setHeartUtcTicks(std::int64_t stamp) { user().heartUtcTicks = stamp; }

    // Equipment. Making a piece current puts it into the match's parameters too.

    int curBow() const { return user().cur_bow; }
    int curArm() const { return user().cur_arm; }
    int curArrow() const { return user().cur_arrow; }
    int curCrossHair() const { return user().cur_cross_hair; }
    void setCurBow(int id) { user().cur_bow = _param.bow_id = id; }
    void setCurArm(int id) { user().cur_arm = _param.arm_id = id; }
    void setCurArrow(int id) { user().cur_arrow = _param.arrow_id = id; }
    void setCurCrossHair(int id) { user().cur_cross_hair = _param.crossHair_id = id; }

    const std::vector<int>& curOwnedBow() const { return *user().owned_bow; }
    const std::vector<int>& curOwnedArm() const { return *user().owned_arm; }
    const std::vector<int>& curOwnedArrow() const { return *user().owned_Arrow; }
    const std::vector<int>& curOwnedCrossHair() const { return *user().owned_cross_hair; }
    void setCurOwnedBow(std::vector<int> ids) { user().owned_bow = std::move(ids); }
    void setCurOwnedArm(std::vector<int> ids) { user().owned_arm = std::move(ids); }
    void setCurOwnedArrow(std::vector<int> ids) { user().owned_Arrow = std::move(ids); }
    void setCurOwnedCrossHair(std::vector<int> ids) { user().owned_cross_hair = std::move(ids); }

    /// False when the player owns it already. Saves.
    bool addNewEquip(int id, EquipType type);
    /// False when the player does not own it. A bow brings its arrow along. Saves.
    bool switchCurrentEquip(int id, EquipType type);

    // Settings

    Hand curHand() const { return _param.hand; }
    void changeHand(Hand hand) { user().hand = _param.hand = hand; }

    std::int16_t MuteType() const { return user().mute; }
    void setMuteType(std::int16_t flags) { user().mute = flags; }

    bool HasRate() const { return user().hasRate; }
    void setHasRate(bool rated) { user().hasRate = rated; }

    // Saving

    /// The record as it is now, without its medals.
    LocalUser copied() const { return LocalUserCmp::CheapCopy(user()); }

    /// Writes the record on the worker when it differs from the last one written or on its way, and then
    /// calls `jobDone` there; calls it at once when there is nothing to write. A busy worker takes the save
    /// once it is free.
    void asyncSave(std::function<void()> jobDone = {});
    /// Writes a changed record before it returns, for when the process is about to end. Waits for the
    /// worker's saves first, so that none of them lands afterwards.
    void saveNow();

private:
    /// What the main thread and the worker share about saving.
    struct SaveState;

    LocalUser& user() { return *uData.user; }
    const LocalUser& user() const { return *uData.user; }
    void changeHearts(int step);
    LocalUser::Owned& owned(EquipType type);
    /// Hands a copy of the whole record to the worker, changed or not.
    void postSave(std::function<void()> jobDone);
    /// The record as the file holds it, or will once the saves on their way are written.
    bool changedSinceSave() const;
    std::int64_t nowTicks() const;

    LocalUserManager local;
    LocalUserData uData;
    QV::Data::RowMap<int, MedalData> levelMedalHelper;
    PlayerParameter _param;
    PlayerShootParam _sParam;
    std::shared_ptr<SaveState> saving;
};

} // namespace QV::Data

using QV::Data::PlayerProxy;
