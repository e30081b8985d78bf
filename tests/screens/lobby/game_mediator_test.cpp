#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/scene/scene.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/lobby/game_mediator.h"
#include "screens/map/map_view.h"

#include <fstream>

using namespace engine;

namespace {

QV::Data::ChallengeProxy tableOf(int count) {
    QV::Data::ChallengeProxy table;
    for (int id = 1; id <= count; ++id) {
        ProChallengeData row;
        row.ID = id;
        row.FieldID = id % 3 + 1;
        table.addChallenge(row);
    }
    return table;
}

TEST(EndlessLevels, CopiesTheLaterLevelsOnlyWhenThePlayerNearsTheEndAndReachesTheNextLevel) {
    struct Case {
        int configured, maxlevel, expected;
    };
    for (const Case& c : {Case{49, 48, 49}, Case{50, 20, 50}, Case{50, 21, 51}, Case{100, 70, 100},
                          Case{100, 71, 151}, Case{100, 151, 253}}) {
        QV::Data::ChallengeProxy table = tableOf(c.configured);
        const auto list = GameMediator::endlessLevels(table, c.maxlevel);
        EXPECT_EQ(static_cast<int>(list.size()), c.expected) << c.configured << " levels, at " << c.maxlevel;
        EXPECT_EQ(table.totalChallengeCount(), c.expected);
        if (c.expected > c.configured) {
            // A copy repeats level 50 onwards under the next free id.
            EXPECT_EQ(list[c.configured].ID, c.configured + 1);
            EXPECT_EQ(list[c.configured].FieldID, table.get(50)->FieldID);
            EXPECT_TRUE(table.get(c.maxlevel + 1));
        }
    }
}

class LobbyTest : public support::BootedGame {
protected:
    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    void enterLobby() {
        ASSERT_TRUE(scene::load("Game"));
        runFrames(3);
    }

    /// Rewrites the level table on disk so that level 1 is played on a field that has no row, and reads it
    /// again, as a damaged install would leave it.
    void breakFirstLevel() {
        auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        ASSERT_NE(levels, nullptr);
        ProChallengeDataFamilly table;
        for (const auto& [id, row] : levels->getChallenge())
            table.F.push_back(row);
        ASSERT_FALSE(table.F.empty());
        table.F.front().FieldID = missingField;
        std::ofstream(QV::Data::ConfigBase::getBasePath(levels->configPath()),
                      std::ios::binary | std::ios::trunc)
            << QV::Protobuf::KilnProtobuf::serializeProtoObject(table);
        ASSERT_TRUE(levels->loadFromConfig());
        ASSERT_EQ(levels->get(1)->FieldID, missingField);
    }

    static constexpr int missingField = 9999;
};

TEST_F(LobbyTest, ABrokenFirstLevelReturnsANewPlayerToTheMapWithEveryHeart) {
    boot();
    breakFirstLevel();
    const int hearts = player().GetHeart();
    enterLobby();
    // The new player is sent into level 1, whose field has no row.
    runSeconds(3);
    const auto errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("The level cannot be played: level 1 names field 9999"));
    runFrames(5);
    EXPECT_EQ(scene::activeName(), "Game");
    EXPECT_EQ(player().GetHeart(), hearts);
    EXPECT_EQ(player().param().choosenFieldID, 1);
    // Not round again: the map is shown, and a level can be entered from it.
    ASSERT_NE(scene::findFirst<MapView>(), nullptr);
    EXPECT_NE(scene::find("GameRoot/Plugin/ChallengeMap/scroll/content"), nullptr);
    EXPECT_FALSE(StaticObjectManager::entryGuard.entry());
}

TEST_F(LobbyTest, ARetriedLevelStartsWithTheStoredPhaseSpent) {
    boot();
    player().setMaxlevel(2);
    player().create(1, 1, 1, 1, 2, Hand::RightHand, 7, GameMode::Play);
    PlayerShootParam lost;
    lost.level = 2;
    lost.winLose = WinOrLose::Lose;
    lost.phase = ShootPhase::Fail;
    player().setShootParam(lost);
    enterLobby();
    EXPECT_EQ(player().param().choosenFieldID, 2);
    EXPECT_EQ(player().shootParam().phase, ShootPhase::None);
    runSeconds(3);
    log.takeErrors();
}

} // namespace
