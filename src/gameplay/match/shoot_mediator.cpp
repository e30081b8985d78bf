/*
 * Runs the rules of a match in answer to notifications and to callbacks from the view. A shot
 * passes through twice: `calculateResult` foretells whether it ends the match, and once its camera
 * is done `OnRoundFinished` adds the score, advances the round and shows the outcome, which leads
 * on to `NextRoundStart`. `matchend` holds the latest end test and can change again, while
 * `decided` closes the match against a second result. Waits run as static routines that hold a
 * reference to the mediator and test it again after a pause, since the match can be left
 * meanwhile.
 */
#include "gameplay/match/shoot_mediator.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/shoot_result_sound.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shoot_data.h"
#include "sdk/ad_placements.h"
#include "targets/target_manager.h"
#include "targets/treasure/treasure_manager.h"

#include <algorithm>
#include <numeric>

namespace {

/// The seeded values drawn at once when a match begins.
constexpr int randomPreload = 50;
constexpr const char* brokenScreenSound = "SE_BOTTLE_CRUSH";

// Negative hit scores count as nothing: hits of 9, -1 and 10 give 19.
int countedScore(const ShootData& shot) {
    return std::accumulate(shot.listResults.begin(), shot.listResults.end(), 0,
                           [](int sum, const ShootResult& hit) { return sum + std::max(hit.hitScore, 0); });
}

} // namespace

// `random` takes its seed from `player`. This works because the header declares `player` before
// `random`, and members are initialised in the order of declaration.
ShootMediator::ShootMediator(std::string name, engine::Ref<engine::Node> viewNode)
    : Mediator(std::move(name), viewNode), shootView(viewNode ? viewNode->get<ShootView>() : nullptr),
      player(PlayerInfo::CreateSimulate()), random(std::make_shared<RandomGenerator>(player->seed)) {
    const engine::Ref<ShootMediator> self(this);
    if (shootView)
        shootView->RegPlugin(
            *this, [self] { self->OnTrackCameraFinished(); }, [self] { return self->calculateResult(); });
    random->Init(randomPreload);
}

std::vector<std::string_view> ShootMediator::ListNotificationInterests() const {
    return {UMessage::ShootReady, UMessage::ShootEnd,    UMessage::Explode,   UMessage::Relife,
            UMessage::MatchEnd,   UMessage::RoundTimeUp, UMessage::BulletHit, UMessage::HitHostage};
}

void ShootMediator::HandleNotification(const engine::mvc::Notification& notification) {
    const std::string& name = notification.name;
    if (name == UMessage::ShootReady)
        OnInit();
    else if (name == UMessage::ShootEnd) {
        if (doQuitWork)
            doQuitWork();
    } else if (name == UMessage::Explode) {
        // Kept for `delayCall`, which waits that long and sets it back to 0. A body of another
        // type changes nothing.
        if (const float* seconds = notification.bodyAs<float>())
            explodeTime = *seconds;
    } else if (name == UMessage::Relife)
        Relife();
    else if (name == UMessage::MatchEnd)
        MatchEnd();
    else if (name == UMessage::RoundTimeUp)
        RoundTimeUp();
    else if (name == UMessage::BulletHit)
        BulletHit();
    else if (name == UMessage::HitHostage)
        HitHostage();
}

// Loading

void ShootMediator::OnInit() {
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    const ProChallengeData* row = levels ? levels->get(player->choosenFieldID) : nullptr;
    if (!row) {
        StaticObjectManager::abandonEntry(
            fmt::format("level {} has no row in ChallengeData.cfg", player->choosenFieldID));
        return;
    }
    if (takeLevel(*row) && shootView) {
        const engine::Ref<ShootMediator> self(this);
        shootView->startLoad([self] { self->sceneLoadFinished(); }, level);
    }
}

bool ShootMediator::takeLevel(const ProChallengeData& row) {
    level = row;
    try {
        // A failed parse must not reach `startLoad`, so the exception becomes a false that
        // `OnInit` tests before it loads.
        medals = MedalScores::parse(row.Condition);
    } catch (const std::invalid_argument& error) {
        StaticObjectManager::abandonEntry(fmt::format("level {}: {}", row.ID, error.what()));
        return false;
    }
    return true;
}

void ShootMediator::sceneLoadFinished() {
    player->curRound = 0;
    if (player->ConstraintType != Enum_ConstraintType::TimeRound) {
        const auto* fields = Proxy<QV::Data::FieldDataProxy>();
        const auto* factors = Proxy<QV::Data::RoundFactorProxy>();
        const ProFieldDataCfg* field = fields ? fields->get(level.FieldID) : nullptr;
        const auto* group = field && factors ? factors->getGroup(field->RoundFactorGroupID) : nullptr;
        // This is the index of the last round, not a count: a group of 5 rows gives 4, and a
        // missing or empty group gives 0.
        player->maxRound = group ? std::max(int(group->size()) - 1, 0) : 0;
    }
    if (shootView)
        shootView->recordMatchBegin();
}

// A shot

TargetManager* ShootMediator::targets() const {
    return TargetManager::Instance();
}

bool ShootMediator::roundIsCleared() const {
    const TargetManager* manager = targets();
    // Without a manager the round counts as cleared, which can end the match.
    return !manager || manager->checkRoundTarget(player->curRound);
}

int ShootMediator::shotScore() const {
    return player->roundRecorder.shots().empty() ? 0 : countedScore(player->curShoot());
}

bool ShootMediator::calculateResult() {
    // This shot is not yet in `curScore` or `curArrow`, so both tests add it: with 10 arrows in
    // all and 9 used, 9 + 1 reaches 10 and the shot is the last.
    matchend = reachesGoal(player->curScore + shotScore()) ||
               (player->ConstraintType == Enum_ConstraintType::Count &&
                player->curArrow + 1 >= player->totalArrowCnt()) ||
               roundIsCleared();
    return matchend;
}

void ShootMediator::OnTrackCameraFinished() {
    const bool treasure = !player->roundRecorder.shots().empty() && player->curShoot().hitTreasure();
    if (treasure && shootView) {
        const engine::Ref<ShootMediator> self(this);
        shootView->showTreasure([self] { self->OnRoundFinished(); });
    } else
        OnRoundFinished();
}

void ShootMediator::OnRoundFinished() {
    const bool hasShot = !player->roundRecorder.shots().empty();
    const int score = shotScore();
    // No shot, or a shot without hits, also counts as all shattered, but it scores 0 and
    // `showShotResult` tests for a miss first.
    const bool allShattered =
        !hasShot || std::ranges::all_of(player->curShoot().listResults,
                                        [](const ShootResult& hit) { return hit.bShatter; });
    player->curScore += score;
    if (shootView) {
        shootView->recordRoundEnd(score);
        shootView->showCurrent(player->curScore, player->curArrow + 1);
    }
    ShootResultSound::PlayScoreSound(player->roundRecorder, score);

    matchend = reachesGoal(player->curScore);
    if (!matchend) {
        // A Count match that has used its last arrow ends here, whatever targets its round still holds.
        advanceRound();
        // Tested after the round has moved, so it looks at the targets of the round that
        // `curRound` names now. The `||` keeps an end that `countArrow` has set.
        matchend = matchend || roundIsCleared();
    }
    const bool tracking = shootView && shootView->isTracking();
    const engine::Ref<ShootMediator> self(this);
    // Stays empty when the match goes on and the camera is not tracking. The next round then
    // starts without waiting for the display to call back.
    std::function<void()> next;
    if (tracking || matchend)
        next = [self] { self->NextRoundStart(); };
    // Passed as a copy, because the test below needs `next` intact: a moved-from function could
    // read as empty and start the round a second time.
    showShotResult(score, allShattered, next);
    if (!next)
        NextRoundStart();
}

void ShootMediator::advanceRound() {
    switch (player->ConstraintType) {
    case Enum_ConstraintType::TimeRound:
        // `roundToNextRound` gets the number of the finished round and so comes before the
        // increment. The animations get the new number and come after it.
        if (roundIsCleared()) {
            if (TargetManager* manager = targets())
                manager->roundToNextRound(player->curRound);
            player->curRound += 1;
            player->startTime = engine::time::now();
            if (TargetManager* manager = targets())
                manager->PlayRoundAnimations(player->curRound);
        }
        break;
    case Enum_ConstraintType::Count: countArrow(); break;
    case Enum_ConstraintType::Time:
        // The seconds of a Time level end nothing: it ends by its score or by its targets.
        break;
    }
    // Rounds wrap around: with `maxRound` at 4, round 5 becomes round 0. A `maxRound` of 0 keeps
    // the match in round 0.
    player->curRound = player->maxRound > 0 ? player->curRound % (player->maxRound + 1) : 0;
}

void ShootMediator::countArrow() {
    player->curRound += 1;
    player->curArrow += 1;
    if (player->curArrow >= player->totalArrowCnt()) {
        outOfArrow = true;
        matchend = true;
        return;
    }
    const bool lastFew = player->totalArrowCnt() == player->curArrow + PreloadRelifeVideoArrowCount;
    // `curArrow` has just been raised, so the division is not by zero, and `curScore` already
    // holds this shot. A score of 28 after 7 of 10 arrows projects to 40, and the video is loaded
    // only if copper asks for more.
    const float projected =
        float(player->curScore) / float(player->curArrow) * float(player->totalArrowCnt());
    if (lastFew && medals && projected < float(medals->copper))
        AdPlacements::PreloadRelifeVideo();
}

void ShootMediator::showShotResult(int score, bool allShattered, std::function<void()> next) {
    if (!shootView) {
        if (next)
            next();
        return;
    }
    if (score == 0)
        shootView->showMiss(std::move(next));
    else if (allShattered) {
        // The end of the match overrides the seconds that `Explode` brought.
        if (matchend)
            explodeTime = finalExplodeTime;
        if (Core::LumoTask)
            Core::LumoTask->addCoroutine(delayCall(engine::Ref<ShootMediator>(this), std::move(next)));
    } else
        shootView->showRingNum(score, std::move(next));
}

engine::Routine ShootMediator::delayCall(engine::Ref<ShootMediator> self, std::function<void()> next) {
    // The global task first runs a routine on its next update, by which time the match may have been left.
    if (!self)
        co_return;
    co_yield engine::Seconds{self->explodeTime};
    if (!self)
        co_return;
    // Cleared after the wait, so that a later shattered shot does not inherit these seconds.
    self->explodeTime = 0;
    if (next)
        next();
}

void ShootMediator::NextRoundStart() {
    if (matchend)
        MatchEnd();
    else if (shootView)
        shootView->NewRoundStart();
}

// Time rounds: `curLife` counts the lives lost

void ShootMediator::RoundTimeUp() {
    TargetManager* manager = targets();
    const int fired = manager ? manager->roundFire(player->curRound) : 0;
    // 0 stops the round's clock; `NextTimeRound` starts it again if lives remain.
    player->startTime = 0;
    player->curLife += fired;
    if (shootView) {
        shootView->showLife(false);
        if (fired > 0)
            shootView->startRoutine(NextTimeRound(engine::Ref<ShootMediator>(this)));
    }
}

void ShootMediator::BulletHit() {
    player->curLife += 1;
    if (shootView) {
        shootView->showLife(true);
        shootView->startRoutine(NextTimeRound(engine::Ref<ShootMediator>(this)));
    }
}

void ShootMediator::HitHostage() {
    player->curLife += 1;
    if (shootView)
        shootView->showLife(true);
}

engine::Routine ShootMediator::NextTimeRound(engine::Ref<ShootMediator> self) {
    self->view().showBrokenScreen(true);
    if (Core::Sound)
        Core::Sound->Play(brokenScreenSound, MuteType::SoundEff, false, 1);
    co_yield engine::Seconds{brokenScreenSeconds};
    if (!self)
        co_return;
    // With 3 lives in all, the second loss lets the match go on and the third ends it.
    if (self->player->curLife < self->player->totalLife()) {
        self->view().showBrokenScreen(false);
        self->player->startTime = engine::time::now();
    } else
        self->MatchEnd();
}

// The end

void ShootMediator::MatchEnd() {
    // Several paths lead here, among them the `MatchEnd` message and the end of a round, and only
    // one may store a result.
    if (decided)
        return;
    decided = true;
    // `storeResult` reads `medals` without a test and relies on this return.
    if (!medals)
        return;
    const int score = player->curScore;
    ShootPhase phase = medals->medalFor(score);
    // `offerRelife` stands last in the condition because calling it makes the offer. Clearing
    // `outOfArrow` keeps the offer from being repeated: if `MatchEnd` comes again without a
    // revive, the failure is stored. Clearing `decided` lets that later call through.
    if (phase == ShootPhase::Fail && outOfArrow && shootView && shootView->offerRelife()) {
        outOfArrow = false;
        decided = false;
        return;
    }
    const int reward = phase == ShootPhase::Gold     ? level.Gold
                       : phase == ShootPhase::Silver ? level.Silver
                       : phase == ShootPhase::Copper ? level.Copper
                                                     : 0;
    // Stored before the quit routine starts, because `ShowResult` chooses its screen by the phase
    // in the profile.
    storeResult(phase, reward);
    if (Core::LumoTask)
        Core::LumoTask->addCoroutine(QuitCoroutine(engine::Ref<ShootMediator>(this)));
}

void ShootMediator::storeResult(ShootPhase phase, int reward) {
    TreasureManager& treasure = TreasureManager::Instance();
    // Taken and set back to 0 even without a profile, so that one match's treasure does not carry
    // over into the next.
    const int treasureGold = treasure.totalGain();
    treasure.setTotalGain(0);
    QV::Data::PlayerProxy* profile = RuntimeProxy<QV::Data::PlayerProxy>();
    if (!profile)
        return;
    PlayerShootParam result;
    // With 4 as the highest level so far, level 5 is new and level 4 is not.
    result.isNewLevel = profile->maxlevel() < level.ID;
    result.level = level.ID;
    result.score = player->curScore;
    result.arrowed = player->curArrow;
    result.winLose = phase == ShootPhase::Fail ? WinOrLose::Lose : WinOrLose::Win;
    result.phase = phase;
    result.GoldScore = medals->gold;
    result.SilverScore = medals->silver;
    result.CopperScore = medals->copper;
    result.currency = reward + treasureGold;
    profile->setShootParam(result);
    profile->forBGPhase = phase;
    // A watched recording shows its result but pays nothing: watching leaves the saved profile as it was.
    if (player->mode != GameMode::Watch)
        profile->addGold(reward);
}

engine::Routine ShootMediator::QuitCoroutine(engine::Ref<ShootMediator> self) {
    // `doQuitWork` is empty until the view has wired itself, so the routine tries again after each
    // pause until a call succeeds.
    while (self && !(self->doQuitWork && self->doQuitWork()))
        co_yield engine::Seconds{quitRetrySeconds};
    if (!self)
        co_return;
    StaticObjectManager::safeReuse();
    if (self->shootView)
        self->shootView->ShowResult();
}

void ShootMediator::Relife() {
    outOfArrow = false;
    // Must be false before `NextRoundStart`, which would otherwise lead straight back to
    // `MatchEnd`.
    matchend = false;
    if (shootView)
        shootView->showCurrent(player->curScore, player->curArrow);
    NextRoundStart();
}

Hand ShootMediator::onHandChanged() {
    const Hand hand = player->curHand == Hand::RightHand ? Hand::LeftHand : Hand::RightHand;
    player->curHand = hand;
    if (QV::Data::PlayerProxy* profile = RuntimeProxy<QV::Data::PlayerProxy>())
        profile->changeHand(hand);
    return hand;
}
