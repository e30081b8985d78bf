#include "screens/lobby/game_mediator.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "framework/boot/core.h"
#include "framework/boot/global.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"
#include "framework/state/game_play_fsm.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/lobby/game_view.h"
#include "sdk/ad_placements.h"

#include <algorithm>

namespace {

/// The music channel, faded out as a match begins.
constexpr int musicChannel = 0;
constexpr float musicFadeSeconds = 1;

PlayerProxy* profile() {
    return RuntimeProxy<PlayerProxy>();
}

/// The lobby alone adds levels to the table, so it takes the table as one that changes.
QV::Data::ChallengeProxy* levelTable() {
    return Core::DCore ? Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>() : nullptr;
}

} // namespace

GameMediator::GameMediator(std::string name, engine::Ref<engine::Node> root)
    : Mediator(std::move(name), std::move(root)), pProxy(profile()), proxy(levelTable()) {
    engine::Node* lobby = Mediator::view().get();
    if (GameView* found = lobby ? lobby->getInChildren<GameView>() : nullptr) {
        gameView = *found;
        gameView->registerMediator(*this);
    }
}

std::vector<std::string_view> GameMediator::ListNotificationInterests() const {
    return {UMessage::GameUI};
}

void GameMediator::HandleNotification(const engine::mvc::Notification& notification) {
    if (notification.name != UMessage::GameUI || !pProxy)
        return;
    switch (pProxy->shootParam().phase) {
    case ShootPhase::None: showLevels(); break;
    case ShootPhase::Fail: enterLevel(); break;
    case ShootPhase::Copper:
    case ShootPhase::Silver:
    case ShootPhase::Gold: showWinOrLose(); break;
    }
}

void GameMediator::showLevels() {
    if (!proxy || proxy->totalChallengeCount() == 0) {
        Global::ShowError("There are no levels in ChallengeData.cfg");
        return;
    }
    std::vector<ProChallengeData> list = endlessLevels(*proxy, pProxy->maxlevel());
    // A new player goes straight into the first level, unless entering it has just failed.
    if (pProxy->HasHeart() && pProxy->maxlevel() == 0 && !StaticObjectManager::lastEntryFailed) {
        enterWithHeart(list.front());
        return;
    }
    if (gameView) {
        gameView->worker = enterWithHeart;
        gameView->showLevels(std::move(list));
    }
}

void GameMediator::enterWithHeart(const ProChallengeData& cfg) {
    PlayerProxy* player = profile();
    if (!player)
        return;
    if (!player->HasHeart()) {
        if (GameView* lobby = engine::scene::findFirst<GameView>())
            lobby->ShowHeartAddView();
        return;
    }
    startLevel(cfg.ID, TamRecorder::LevelStatus::LevelState_start);
}

void GameMediator::enterLevel() {
    if (!pProxy->HasHeart()) {
        showLevels();
        return;
    }
    int level = pProxy->param().choosenFieldID;
    auto status = TamRecorder::LevelStatus::LevelState_start;
    if (pProxy->shootParam().winLose == WinOrLose::Lose) {
        AdPlacements::ShowRetry();
        status = TamRecorder::LevelStatus::LevelState_retry;
    } else {
        ++level;
    }
    if (proxy)
        level = std::min(level, proxy->totalChallengeCount());
    startLevel(level, status);
}

void GameMediator::startLevel(int level, TamRecorder::LevelStatus status) {
    if (StaticObjectManager::entryGuard.entry())
        return;
    PlayerProxy* player = profile();
    player->create(player->curArm(), player->curBow(), player->curCrossHair(), player->curArrow(), level,
                   player->curHand(), freshSeed(), GameMode::Play);
    // The result of the last match is spent: leaving this one must not read it as this one's.
    PlayerShootParam spent = player->shootParam();
    spent.phase = ShootPhase::None;
    player->setShootParam(spent);
    StaticObjectManager::lastEntryFailed = false;
    if (Core::Sound)
        Core::Sound->FadeOutSound(musicChannel, musicFadeSeconds);
    TamRecorder::LevelInfoEvent(level, status, 0, 0, 0, 0, {});
    AdPlacements::OnEnterLevel();
    CoroutineProvider::Instance().startRoutine(StaticObjectManager::LoadFieldBeforeJumpScene(level, player));
}

int GameMediator::freshSeed() {
    static int started = 0;
    const std::uint64_t raw =
        static_cast<std::uint64_t>(engine::host().utcMilliseconds()) ^ engine::host().randomSeed();
    // The match's sequence takes the seed as the first word of its state and draws its first values mostly
    // from the seed's high bits, so seeds a few seconds apart would choose the same groups and wind. The
    // clock and the count are therefore scattered over all 32 bits first, so that a retry differs.
    std::uint32_t seed = static_cast<std::uint32_t>(raw) + static_cast<std::uint32_t>(++started);
    seed ^= seed >> 16;
    seed *= 0x85ebca6bU;
    seed ^= seed >> 13;
    seed *= 0xc2b2ae35U;
    seed ^= seed >> 16;
    return static_cast<int>(seed);
}

void GameMediator::showWinOrLose() {
    const PlayerShootParam result = pProxy->shootParam();
    if (gameView) {
        const engine::Ref<GameMediator> self(this);
        gameView->showWinOrlose(result, [self] {
            if (self)
                self->enterLevel();
        });
    }
    pProxy->changeParam();
}

std::vector<ProChallengeData> GameMediator::endlessLevels(QV::Data::ChallengeProxy& levels, int maxlevel) {
    std::vector<ProChallengeData> list;
    for (const auto& [id, row] : levels.getChallenge())
        list.push_back(row);
    int count = static_cast<int>(list.size());
    if (count - maxlevel >= EndlessMargin || count < EndlessFirstCopied)
        return list;
    // After a restart the table holds only its own levels, while the player may be far past them: one round
    // of copies may not reach the next level.
    do {
        const std::size_t before = list.size();
        for (int k = EndlessFirstCopied; k <= count; ++k) {
            const ProChallengeData* row = levels.get(k);
            if (!row)
                continue;
            ProChallengeData copy = Duplicate(*row);
            copy.ID = count + k - (EndlessFirstCopied - 1);
            list.push_back(copy);
            levels.addChallenge(copy);
        }
        if (list.size() == before)
            break;
        count = static_cast<int>(list.size());
    } while (!levels.get(maxlevel + 1));
    return list;
}

ProChallengeData GameMediator::Duplicate(const ProChallengeData& src) {
    ProChallengeData copy;
    copy.ID = src.ID;
    copy.FieldID = src.FieldID;
    copy.ConstraintType = src.ConstraintType;
    copy.ConstraintValue = src.ConstraintValue;
    copy.Condition = src.Condition;
    copy.Gold = src.Gold;
    copy.Silver = src.Silver;
    copy.Copper = src.Copper;
    copy.RewardType = src.RewardType;
    copy.RewardBow = src.RewardBow;
    return copy;
}

std::int16_t GameMediator::SwitchBgm() {
    return checkMuteFlag(MuteType::BG);
}

std::int16_t GameMediator::SwitchSound() {
    return checkMuteFlag(MuteType::SoundEff);
}

std::int16_t GameMediator::checkMuteFlag(MuteType flag) {
    PlayerProxy* player = profile();
    if (!player)
        return 0;
    std::int16_t flags = player->MuteType();
    if (flags < static_cast<std::int16_t>(MuteType::None) || flags > static_cast<std::int16_t>(MuteType::ALL))
        flags = static_cast<std::int16_t>(MuteType::None);
    flags ^= static_cast<std::int16_t>(flag);
    player->setMuteType(flags);
    if (flag == MuteType::BG && Core::GameFSM)
        Core::GameFSM->handleStateChg({GameState::None, GameState::MuteChanged, std::any{flags}},
                                      GameState::MuteChanged);
    return flags;
}
