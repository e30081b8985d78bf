#pragma once

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget.h"
#include "framework/boot/booted_game.h"
#include "gameplay/match/shoot_mediator.h"
#include "gameplay/shooter/shooter.h"
#include "screens/map/challenge_item.h"
#include "screens/map/map_view.h"
#include "tools/playtest/archer.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace journeys {

using engine::Node;
using engine::Vec2;

/// The packed game played through the screens as a player's finger would: every button is found in the
/// scene, checked to be the topmost thing under its centre, and tapped there.
class ScreensJourney : public support::BootedGame {
protected:
    Archer sharpArcher{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
    Archer blindArcher{host, runner, {.style = Archer::Style::Blind, .seed = 7}};

    static QV::Data::PlayerProxy& player() { return *RuntimeProxy<QV::Data::PlayerProxy>(); }

    /// Where a widget's centre is on the screen, in window pixels from the bottom left.
    static Vec2 centreOf(const Node& node) {
        const auto* rect = node.get<engine::RectTransform>();
        const auto* widget = node.get<engine::Widget>();
        if (!rect || !widget || !widget->canvas())
            return {-1, -1};
        return widget->canvas()->worldToScreen(node.toWorld(engine::Vec3(rect->rect().center(), 0)));
    }

    static bool showing(std::string_view path) {
        const Node* node = engine::scene::find(path);
        return node && node->isActive();
    }

    /// Whether a touch at the node's centre lands on the node or on what it holds.
    static bool onTop(const Node& node) {
        const std::vector<Node*> hits = engine::EventSystem::raycast(centreOf(node));
        if (hits.empty())
            return false;
        for (const Node* hit = hits.front(); hit; hit = hit->parent())
            if (hit == &node)
                return true;
        return false;
    }

    /// The path of the topmost thing under a point.
    static std::string topAt(Vec2 at) {
        const std::vector<Node*> hits = engine::EventSystem::raycast(at);
        std::string path;
        for (const Node* node = hits.empty() ? nullptr : hits.front(); node; node = node->parent())
            path = path.empty() ? node->name() : fmt::format("{}/{}", node->name(), path);
        return path.empty() ? "nothing" : path;
    }

    /// Taps the centre of the button at `path`, which must be in view and uncovered.
    void tapOn(std::string_view path) {
        Node* node = engine::scene::find(path);
        ASSERT_TRUE(node && node->isActive()) << path << " is not on the screen";
        tapOn(*node, path);
    }
    void tapOn(Node& node, std::string_view what) {
        const Vec2 at = centreOf(node);
        const engine::IVec2 window = host.device.windowSize;
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < window.x && at.y < window.y)
            << what << " is off the screen at " << at.x << "," << at.y;
        ASSERT_TRUE(onTop(node)) << what << " is covered at " << at.x << "," << at.y << " by " << topAt(at);
        tap(at);
    }

    /// Runs frames of the host's clock until `done`, for at most `seconds`; tells whether it came.
    bool runUntil(const std::function<bool()>& done, float seconds = 20) {
        const double end = host.clock() + seconds;
        while (!done() && host.clock() < end) {
            runFrames();
            if (Core::ThreadTask)
                Core::ThreadTask->WaitUntilIdle();
        }
        return done();
    }

    static MapView* map() { return engine::scene::findFirst<MapView>(); }
    static Shooter* shooter() { return engine::scene::findFirst<Shooter>(); }
    /// The level of the match in hand, 0 outside a match.
    static int playingLevel() {
        const auto* match =
            dynamic_cast<ShootMediator*>(KilnFacade::Instance().FindMediator("ShootMediator"));
        return match && shooter() ? match->challenge().ID : 0;
    }

    /// The map's button of a level, when one is made and shown.
    static ChallengeItem* levelButton(int id) {
        for (ChallengeItem* item : engine::scene::findAll<ChallengeItem>())
            if (item->level() && item->level()->ID == id)
                return item;
        return nullptr;
    }

    /// Boots a player who has reached `maxlevel`, with `hearts` hearts, and opens the lobby through PLAY.
    /// With `levels`, the table of levels is that long.
    void bootToLobby(int maxlevel, int hearts = QV::Data::PlayerProxy::MaxHeart, int levels = 0) {
        boot();
        bootToLobbyFromSplash(maxlevel, hearts, levels);
    }

    /// The same from the splash screen of a booted game.
    void bootToLobbyFromSplash(int maxlevel, int hearts = QV::Data::PlayerProxy::MaxHeart, int levels = 0) {
        ASSERT_TRUE(RuntimeProxy<QV::Data::PlayerProxy>());
        if (levels > 0)
            lengthenLevels(levels);
        player().setMaxlevel(maxlevel);
        setHearts(hearts);
        ASSERT_TRUE(runUntil([] { return showing("SplashRoot/Login"); }, 10)) << "PLAY did not show";
        tapOn("SplashRoot/Login");
    }

    /// Makes the table of levels `levels` long, in order and unbroken: the first three as the game ships
    /// them, and past them copies of the first two, which the scripted archer wins. The shipped levels past
    /// the third go, so that a journey meets neither gaps in the ids nor levels of another kind.
    static void lengthenLevels(int levels) {
        auto& table = *Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        constexpr int kept = 3;
        constexpr int copied = 2;
        std::vector<ProChallengeData> rows;
        for (int id = 1; id <= levels; ++id) {
            ProChallengeData row = *table.get(id <= kept ? id : (id - 1) % copied + 1);
            row.ID = id;
            rows.push_back(row);
        }
        // The table offers no way to drop rows; the fixture rebuilds the rows in place.
        auto& stored = const_cast<QV::Data::RowMap<int, ProChallengeData>&>(table.getChallenge());
        stored.clear();
        for (ProChallengeData& row : rows) {
            const int id = row.ID;
            stored.store(id, std::move(row));
        }
    }

    void setHearts(int hearts) {
        player().AddHeart();
        for (int spent = hearts; spent < QV::Data::PlayerProxy::MaxHeart; ++spent)
            player().UseHeart();
    }

    void waitForMap() {
        ASSERT_TRUE(runUntil([] { return map() && levelButton(1); }, 30)) << "the map did not open";
        runSeconds(1);
    }

    /// Taps a level's button on the map.
    void tapLevel(int id) {
        ChallengeItem* button = levelButton(id);
        ASSERT_TRUE(button) << "level " << id << " is not on the map";
        tapOn(button->node(), "level " + std::to_string(id));
    }

    /// Taps a level's button on the map, then the popup's play.
    void enterFromMap(int id) {
        tapLevel(id);
        ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 3)) << "no popup";
        tapOn("EnterLevelView/panel/play");
    }

    static std::string textOf(std::string_view path) {
        const Node* node = engine::scene::find(path);
        const auto* text = node ? node->get<engine::Text>() : nullptr;
        return text ? text->text : "";
    }

    void waitForMatch() {
        ASSERT_TRUE(runUntil([] { return playingLevel() != 0; }, 60)) << "the level did not open";
    }

    /// A screen that ends the match, or offers to go on, is up.
    static bool matchDecided() {
        return showing("GameRelifeView") || showing("GameFailedView") || showing("GameSuccessView") ||
               !shooter();
    }

    /// Waits until the archer may draw; false once the match is decided.
    bool readyToDraw() {
        const auto ready = [] {
            Shooter* archer = shooter();
            return matchDecided() || (archer->VisionOk() && archer->Status() == Shooter::Shoot_Status::Idle);
        };
        return runUntil(ready, 45) && !matchDecided();
    }

    /// Waits for the arrow and looses it: at the best target's gold, or well wide of every target.
    void loose(bool onTarget) {
        (onTarget ? sharpArcher : blindArcher).shoot();
        runFrames(60);
    }

    /// Shoots every arrow of the match, on target or wide, until the match is over or an offer stops it.
    void shootAll(bool onTarget) {
        for (int arrow = 0; arrow < 30 && readyToDraw(); ++arrow)
            loose(onTarget);
    }
};

} // namespace journeys
