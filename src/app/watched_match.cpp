#include "app/components.h"

#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/state/scene_name.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"
#include "replay/watch_match_importer.h"
#include "replay/watch_match_player.h"

namespace {

/// A recorded position, as fractions of the screen, in this screen's pixels.
engine::Vec3 onScreen(engine::Vec3 fractions) {
    const engine::IVec2 size = engine::host().windowSize();
    return {fractions.x * static_cast<float>(size.x), fractions.y * static_cast<float>(size.y), 0};
}

/// Plays the loaded recording into the match's shooter, and goes back to "Rec" once it is over.
void startWatching() {
    const std::optional<ProMatch>& record = WatchMatchImporter::getInstance().match();
    Shooter* found = engine::scene::findFirst<Shooter>();
    if (!record || !found)
        return;
    const engine::Ref<Shooter> shooter(*found);
    WatchFeed feed;
    feed.start = [shooter](engine::Vec3 at) {
        if (shooter)
            shooter->OnInput(onScreen(at));
    };
    // The recorded samples steer the aim as the finger once did, step for step.
    AimController* aimFound = engine::scene::findFirst<AimController>();
    feed.aim = [aim = aimFound ? engine::Ref<AimController>(*aimFound)
                               : engine::Ref<AimController>()](ProVec2 at, ProVec2 body) {
        if (aim)
            aim->followSample(at, body);
    };
    feed.end = [shooter](engine::Vec3 at) {
        return shooter ? shooter->OnInputEnd(onScreen(at)) : MoveEndStatus::None;
    };
    // Ready once the next arrow is nocked, not merely once the last one has landed.
    feed.ready = [shooter] {
        return !shooter || (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle);
    };
    feed.leave = [] {
        ResLoaderMgr::Instance().LoadSceneAsync(SceneName::RecScene, uncachedPrefab, {}, {});
        return true;
    };
    engine::Node& owner = engine::Node::create("WatchMatchPlayer");
    owner.add<WatchMatchPlayer>().play(*record, std::move(feed));
}

} // namespace

void connectWatchedMatch() {
    // A watched match is played by its recording and is not recorded again.
    MatchScreens& screens = ShootView::screens;
    screens.matchBegin = [record = std::move(screens.matchBegin)](const PlayerInfo& player, int seed) {
        if (player.mode == GameMode::Watch)
            startWatching();
        else if (record)
            record(player, seed);
    };
}
