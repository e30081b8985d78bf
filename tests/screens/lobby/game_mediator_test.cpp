/*
 * Drives the lobby through its entry paths in a booted game and calls two static helpers of
 * GameMediator directly. LobbyTest puts the player and the level table into a chosen state first
 * and loads the Game scene last, because the lobby acts on both as it comes up. The tests then let
 * game time pass and read the outcome from the scene, the player and the log. BrokenLevelTest
 * repeats one such run for each kind of damaged row.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/util/random_generator.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/lobby/game_mediator.h"
#include "screens/map/map_view.h"

#include <fstream>
#include <functional>
#include <optional>

using namespace engine;

namespace {

// Ids run from 1 without gaps and the fields cycle through 2, 3, 1, so neighbouring levels differ:
// level 49 has field 2 and level 50 has field 3.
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
    // The list grows while fewer than 30 levels lie past the player, and a round of growth appends
    // every row from level 50 to the current end. With 100 levels, a player at 70 has 30 left and
    // nothing is added; at 71 the 51 rows from 50 to 100 make 151. A player at 151 needs a second
    // round, the 102 rows from 50 to 151, which makes 253. A table of 49 has no level 50 to copy.
    for (const Case& c : {Case{49, 48, 49}, Case{50, 20, 50}, Case{50, 21, 51}, Case{100, 70, 100},
                          Case{100, 71, 151}, Case{100, 151, 253}}) {
        // Built afresh for each case, because endlessLevels adds the copies to the table it is
        // given as well as to the list it returns.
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

    // Comes last in a test's setup. The ASSERT leaves only this helper, so a failed load does not
    // by itself end the calling test.
    void enterLobby() {
        ASSERT_TRUE(scene::load("Game"));
        runFrames(3);
    }

    /// A booted game whose player, on the map up to `level`, has just ended a match of it: its outcome, phase
    /// and score.
    void backFromAMatch(int level, WinOrLose outcome, ShootPhase phase, int score = 0) {
        boot();
        player().setMaxlevel(level);
        player().create(1, 1, 1, 1, level, Hand::RightHand, 7, GameMode::Play);
        PlayerShootParam result;
        result.level = level;
        result.winLose = outcome;
        result.phase = phase;
        result.score = score;
        // The result is stored and not yet applied; the lobby finds it when its scene loads.
        player().setShootParam(result);
    }

    /// Rewrites the level table on disk with `damage` done to its rows, and reads it again, as a damaged
    /// install would leave it.
    void rewriteLevels(const std::function<void(std::vector<ProChallengeData>&)>& damage) {
        auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        ASSERT_NE(levels, nullptr);
        ProChallengeDataFamilly table;
        for (const auto& [id, row] : levels->getChallenge())
            table.F.push_back(row);
        ASSERT_FALSE(table.F.empty());
        damage(table.F);
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before loadFromConfig reads it.
        std::ofstream(QV::Data::ConfigBase::getBasePath(levels->configPath()),
                      std::ios::binary | std::ios::trunc)
            << QV::Protobuf::KilnProtobuf::serializeProtoObject(table);
        ASSERT_TRUE(levels->loadFromConfig());
    }

    /// The text of the error panel, or nothing while none is shown.
    static std::optional<std::string> errorShown() {
        // With no panel the result is an empty optional, which compares unequal to any text, so a
        // test fails cleanly instead of dereferencing null.
        engine::Node* panel = engine::scene::find("RoomIsFullRoot/panel/message");
        return panel ? std::optional(panel->require<engine::Text>().text) : std::nullopt;
    }
};

// One way to damage a row. The name becomes part of the test's name, so it must be unique and
// alphanumeric; the error need only be a part of the logged message.
struct BrokenLevel {
    const char* name;
    void (*damage)(ProChallengeData&);
    const char* error;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class BrokenLevelTest : public LobbyTest, public testing::WithParamInterface<BrokenLevel> {};

TEST_P(BrokenLevelTest, ReturnsANewPlayerToTheMapWithEveryHeartAndNotRoundAgain) {
    boot();
    rewriteLevels([](std::vector<ProChallengeData>& rows) {
        for (ProChallengeData& row : rows)
            if (row.ID == 1)
                GetParam().damage(row);
    });
    const int hearts = player().GetHeart();
    enterLobby();
    // The new player is sent into level 1, which cannot be played.
    runSeconds(6);
    // Taking the errors also empties the log, so the check at the end of the test sees only errors
    // from a second attempt.
    const auto errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr(GetParam().error));
    runFrames(5);
    EXPECT_EQ(scene::activeName(), "Game");
    EXPECT_EQ(player().GetHeart(), hearts);
    // Still 1 in the case whose row names field 9999.
    EXPECT_EQ(player().param().choosenFieldID, 1);
    // Not round again: the map is shown, and a level can be entered from it.
    ASSERT_NE(scene::findFirst<MapView>(), nullptr);
    EXPECT_NE(scene::find("GameRoot/Plugin/ChallengeMap/scroll/content"), nullptr);
    EXPECT_FALSE(StaticObjectManager::entryGuard.entry());
    runSeconds(3);
    EXPECT_EQ(scene::activeName(), "Game") << "sent into the broken level again";
    EXPECT_TRUE(log.takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    FirstLevels, BrokenLevelTest,
    testing::Values(BrokenLevel{"FieldWithoutARow", [](ProChallengeData& row) { row.FieldID = 9999; },
                                "The level cannot be played: level 1 names field 9999"},
                    BrokenLevel{"ConditionOfTwoScores",
                                [](ProChallengeData& row) { row.Condition = "10#20"; },
                                "The level cannot be played: level 1: the Condition \"10#20\" has 2 of "
                                "the three scores"}),
    [](const auto& info) { return info.param.name; });

// The rewritten file holds no rows yet must still load, since rewriteLevels asserts that; the
// complaint comes only when the lobby opens.
TEST_F(LobbyTest, AnEmptyLevelTableShowsTheErrorPanel) {
    boot();
    rewriteLevels([](std::vector<ProChallengeData>& rows) { rows.clear(); });
    enterLobby();
    runSeconds(1);
    EXPECT_EQ(errorShown(), "There are no levels in ChallengeData.cfg");
    EXPECT_EQ(scene::activeName(), "Game");
    log.takeErrors();
}

TEST_F(LobbyTest, RetriesAFewSecondsApartDrawTheirGroupsAfresh) {
    // A round of two groups takes the first value of the match's sequence: below a half the first group.
    boot();
    int firstGroup = 0;
    constexpr int retries = 16;
    for (int retry = 0; retry < retries; ++retry) {
        host.skip(5);
        // Seed and generator are new on each turn and only the first draw counts, so this measures
        // the spread between seeds and not within one sequence.
        RandomGenerator sequence(GameMediator::freshSeed());
        sequence.Init(1);
        firstGroup += sequence.GetRange(0, 2) == 0 ? 1 : 0;
    }
    // Accepts 3 to 13 first groups out of 16. Fair, independent draws would fall outside that in
    // about 0.4 percent of runs.
    EXPECT_GT(firstGroup, 2) << "nearly every retry played the second group";
    EXPECT_LT(firstGroup, retries - 2) << "nearly every retry played the first group";
}

// The lost match was on level 2, so the lobby picks level 2 again. Its Fail phase must be back to
// None by then, or the new attempt would start with the old outcome.
TEST_F(LobbyTest, ARetriedLevelStartsWithTheStoredPhaseSpent) {
    backFromAMatch(2, WinOrLose::Lose, ShootPhase::Fail);
    enterLobby();
    EXPECT_EQ(player().param().choosenFieldID, 2);
    EXPECT_EQ(player().shootParam().phase, ShootPhase::None);
    runSeconds(3);
    log.takeErrors();
}

TEST_F(LobbyTest, BackFromAWinsResultShowsTheMapAgainWithoutTheResultsPicture) {
    backFromAMatch(3, WinOrLose::Win, ShootPhase::Gold, 50);
    enterLobby();
    runSeconds(1);
    // The picture's node stays in the scene after the result closes and is hidden by its alpha
    // alone, so this reference can be read again below.
    const auto& picture = scene::find("GameRoot/ResultBg")->require<Image>();
    ASSERT_GT(picture.color.a, 0) << "the result stands on its picture";
    scene::find("WinOrFail/panel/back")->require<Button>().clicked();
    runSeconds(1);
    EXPECT_EQ(scene::find("WinOrFail"), nullptr);
    EXPECT_EQ(picture.color.a, 0) << "the map shows again";
    EXPECT_NE(scene::findFirst<MapView>(), nullptr);
}

} // namespace
