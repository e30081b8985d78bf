#pragma once

#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "finger_archer.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/shooter/shooter.h"
#include "screens/map/challenge_item.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace support {

/// The finger archer who also finds his way through the lobby: every button is pressed by a tap on the
/// screen where the button is drawn, never by calling it.
class LobbyTouches : public FingerArcher {
protected:
    /// Where the splash screen's PLAY button sits, in window pixels from the bottom left.
    static constexpr engine::Vec2 playButton{270, 210};

    static QV::Data::PlayerProxy& profile() { return *RuntimeProxy<QV::Data::PlayerProxy>(); }

    /// Runs until `done` holds, for at most `seconds` of the host's clock; says whether it came to hold.
    bool runUntil(const std::function<bool()>& done, float seconds = 30) {
        for (float waited = 0; waited < seconds && !done(); waited += 0.05f)
            runSeconds(0.05f);
        return done();
    }

    /// The node at `path` below the top node `root`, when it is switched on.
    static engine::Node* shownNode(std::string_view root, std::string_view path) {
        engine::Node* top = engine::scene::find(root);
        engine::Node* found = top ? top->find(path) : nullptr;
        return found && found->isActive() ? found : nullptr;
    }

    /// Taps the middle of the node's rectangle on the screen.
    void tapNode(engine::Node& node) {
        const auto* rect = node.get<engine::RectTransform>();
        const engine::Canvas* canvas = node.getInParents<engine::Canvas>();
        ASSERT_TRUE(rect && canvas) << node.name() << " is not on a canvas";
        const engine::Vec2 centre = rect->rect().center();
        tap(canvas->rootCanvas().worldToScreen(node.toWorld({centre.x, centre.y, 0})));
        runFrames(2);
    }
    void tapShown(std::string_view root, std::string_view path) {
        engine::Node* node = nullptr;
        ASSERT_TRUE(runUntil([&] { return (node = shownNode(root, path)) != nullptr; }, 10))
            << root << "/" << path << " never showed";
        tapNode(*node);
    }

    /// From the splash screen, for a player who has played before, to the lobby's map.
    void openLobby() {
        runSeconds(3);
        tap(playButton);
        ASSERT_TRUE(runUntil([] { return engine::scene::find("GameRoot") != nullptr; })) << "no lobby";
        runSeconds(2);
    }

    /// Taps level `id` on the map and its entry popup's play button, and waits for the match's archer.
    Shooter* enterLevel(int id) {
        ChallengeItem* button = nullptr;
        runUntil([&] {
            for (ChallengeItem* item : engine::scene::findAll<ChallengeItem>())
                if (item->level() && item->level()->ID == id)
                    button = item;
            return button != nullptr;
        });
        if (!button)
            return nullptr;
        // The popup may open by itself; otherwise the level's button opens it.
        if (!runUntil([] { return shownNode("EnterLevelView", "panel/play") != nullptr; }, 3))
            tapNode(button->node());
        tapShown("EnterLevelView", "panel/play");
        return runUntil([] { return engine::scene::findFirst<Shooter>() != nullptr; }) ? readyShooter()
                                                                                       : nullptr;
    }

    /// Rewrites the levels' table on disk and reads it again: `edit` changes each row, and `added` come
    /// after.
    static void editLevels(const std::function<void(ProChallengeData&)>& edit,
                           const std::vector<ProChallengeData>& added = {}) {
        auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        ASSERT_NE(levels, nullptr);
        ProChallengeDataFamilly table;
        for (const auto& [id, row] : levels->getChallenge()) {
            table.F.push_back(row);
            edit(table.F.back());
        }
        table.F.insert(table.F.end(), added.begin(), added.end());
        std::ofstream(QV::Data::ConfigBase::getBasePath(levels->configPath()),
                      std::ios::binary | std::ios::trunc)
            << QV::Protobuf::KilnProtobuf::serializeProtoObject(table);
        ASSERT_TRUE(levels->loadFromConfig());
    }
    static const ProChallengeData& levelRow(int id) {
        return *Proxy<QV::Data::ChallengeProxy>()->getChallenge().find(id);
    }

    /// Plays the open match until it is won, one arrow after another.
    void winMatch(int level) {
        for (int arrow = 0; arrow < 20 && !won(level); ++arrow) {
            if (!readyShooter())
                break;
            shoot();
            runFrames(60);
        }
        ASSERT_TRUE(runUntil([&] { return won(level); }, 45)) << "level " << level << " was not won";
    }
    static bool won(int level) {
        const ShootPhase medal = profile().getMedal(level);
        return medal != ShootPhase::None && medal != ShootPhase::Fail;
    }

    /// The name of the bow in the archer's hand, as its template names it ("Bow_800").
    static std::string bowInHand() {
        Shooter* shooter = engine::scene::findFirst<Shooter>();
        const Bow* bow = shooter ? shooter->node().getInChildren<Bow>() : nullptr;
        return bow ? bow->node().name() : std::string{};
    }
};

} // namespace support
