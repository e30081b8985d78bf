#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/booted_game.h"
#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"
#include "framework/state/scene_name.h"
#include "framework/tasks/async_task.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shooter.h"
#include "replay/touch_line_camera.h"
#include "replay/upload_to_server.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>
#include <numeric>

// A windy level played by a finger, its record taken from the level-end report and put into "Rec" beside
// broken files, then listed and watched: the watched match must blow, hit and score as the played one did.
namespace {

using engine::Vec3;

/// Level 2: still targets, and a wind that pulls the arrows.
constexpr int windyLevel = 2;
/// The arrows level 2 gives, and the gold score, either of which ends it.
constexpr std::size_t levelArrows = 6;
constexpr int levelGold = 50;
constexpr int matchSeed = 4242;
/// More than the level gives, with its reward arrows: the match ends first.
constexpr int mostArrows = 12;
/// Frames the match flow is given after the last arrow to end the match, or a watched one to return.
constexpr int endingFrames = 2400;

/// What a match did, as its screens were told.
struct Course {
    std::vector<std::pair<int, Vec3>> winds; ///< each round's index and wind
    std::vector<int> rings;                  ///< the ring score of each hit
    std::vector<int> roundEnds;              ///< what each round reported at its end
    int score = 0;                           ///< the last total shown
    bool operator==(const Course&) const = default;
};

void PrintTo(const Course& course, std::ostream* out) {
    *out << "winds";
    for (const auto& [round, wind] : course.winds)
        *out << " " << round << ":(" << wind.x << "," << wind.y << ")";
    *out << " rings";
    for (int ring : course.rings)
        *out << " " << ring;
    *out << " round ends";
    for (int end : course.roundEnds)
        *out << " " << end;
    *out << " score " << course.score;
}

class WatchedRecordJourney : public support::BootedGame {
protected:
    static QV::Data::PlayerProxy& profile() { return *RuntimeProxy<QV::Data::PlayerProxy>(); }

    /// From now on the match's screens also tell `course` what they show.
    static void follow(Course& course) {
        MatchScreens& screens = ShootView::screens;
        screens.roundBegin = [&course, next = screens.roundBegin](int round, Vec3 wind) {
            course.winds.emplace_back(round, wind);
            if (next)
                next(round, wind);
        };
        screens.roundEnd = [&course, next = screens.roundEnd](int score) {
            course.roundEnds.push_back(score);
            if (next)
                next(score);
        };
        screens.showRingNum = [&course, next = screens.showRingNum](ShootView& view, int score,
                                                                    MatchScreens::Next then) {
            course.rings.push_back(score);
            if (next)
                next(view, score, std::move(then));
            else if (then)
                then();
        };
        screens.showScore = [&course, next = screens.showScore](ShootView& view, int score) {
            course.score = score;
            if (next)
                next(view, score);
        };
    }

    /// Enters the windy level as the lobby does, and looses every arrow at the nearest target.
    void playWindyLevel() {
        openLevelAsTheLobbyDoes(profile(), windyLevel, Hand::RightHand, matchSeed);
        ASSERT_FALSE(HasFatalFailure());
        // A watched shot looses where the last aim sample left the aim; the archer looses only once its aim
        // has come to rest.
        Archer archer(host, runner, {.style = Archer::Style::Perfect, .seed = matchSeed});
        archer.joinMatch();
        for (int arrow = 0; arrow < mostArrows && !UploadToServer::LastReport() && archer.shoot(); ++arrow) {
        }
    }

    /// The packed record of the played match's level-end report, as a file name and the record's bytes.
    std::pair<std::string, std::string> reportedRecord() {
        for (int frame = 0; frame < endingFrames && !UploadToServer::LastReport(); ++frame) {
            runFrames();
            AsyncTask::Instance().WaitUntilIdle();
        }
        const std::optional<UploadToServer::Report>& report = UploadToServer::LastReport();
        if (!report)
            return {};
        const std::string text = GZip::Decompress(report->plain_rec);
        const std::size_t split = text.find(".so");
        if (split == std::string::npos)
            return {};
        return {text.substr(0, split + 3), Base64::Decode(text.substr(split + 3))};
    }

    void openRec() {
        ASSERT_TRUE(engine::scene::load(SceneName::RecScene));
        for (int frame = 0; frame < 10; ++frame) {
            runFrames();
            AsyncTask::Instance().WaitUntilIdle();
        }
    }

    /// The buttons of the listed recordings of a level.
    static std::vector<engine::Button*> listed(int level) {
        std::vector<engine::Button*> found;
        for (engine::Button* button : engine::scene::findAll<engine::Button>())
            if (engine::Node* label = button->node().find("label");
                button->node().name().starts_with("Rec") && label &&
                label->get<engine::Text>()->text == std::to_string(level))
                found.push_back(button);
        return found;
    }

    /// The most points the finger's drawn track has held.
    static int drawnPoints() {
        const TouchLineCamera* overlay = engine::scene::findFirst<TouchLineCamera>();
        const engine::LineRenderer* line = overlay ? overlay->currentLine() : nullptr;
        return line ? static_cast<int>(line->positions.size()) : 0;
    }
};

TEST_F(WatchedRecordJourney, aRecordedWindyMatchIsListedAndWatchedWithTheSameWindRingsAndScore) {
    boot();
    runSeconds(3);
    const MatchScreens screens = ShootView::screens;
    Course played;
    follow(played);
    playWindyLevel();
    ASSERT_FALSE(HasFatalFailure());
    // The match's result screen stands for a moment before the lobby takes in the medal.
    runSeconds(3);
    const auto [name, bytes] = reportedRecord();
    ASSERT_FALSE(name.empty()) << "the match left no packed record in its report";
    EXPECT_THAT(name, testing::EndsWith("#2.so"));
    const int total = std::accumulate(played.roundEnds.begin(), played.roundEnds.end(), 0);
    EXPECT_TRUE(played.roundEnds.size() == levelArrows ||
                (played.roundEnds.size() < levelArrows && total >= levelGold))
        << "the match ended neither with the level's last arrow nor at its gold score: "
        << testing::PrintToString(played.roundEnds);
    ASSERT_THAT(played.roundEnds, testing::Contains(testing::Gt(0)))
        << "no arrow of the played match scored; the watch would show little";
    const ShootPhase medal = profile().getMedal(windyLevel);
    const int gold = profile().curGold();

    dataFolder.write("Rec/" + name, bytes);
    // Broken files beside it are listed and crash nothing.
    dataFolder.write("Rec/empty#2.so", "");
    dataFolder.write("Rec/cut#2.so", bytes.substr(0, bytes.size() / 3));
    dataFolder.write("Rec/noise#2.so", std::string("\x08\x96\x01\xff\xfe\x12\x80\x80\x80 noise", 15));
    ShootView::screens = screens;
    openRec();
    const std::vector<engine::Button*> shown = listed(windyLevel);
    ASSERT_EQ(shown.size(), 4U);
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());

    Course watched;
    follow(watched);
    engine::Button* recording = nullptr;
    for (engine::Button* button : shown)
        // The others are named by their files; only the report's record is named by when it was made.
        if (engine::Node* time = button->node().find("time");
            time && std::isdigit(static_cast<unsigned char>(time->get<engine::Text>()->text.front())))
            recording = button;
    ASSERT_NE(recording, nullptr) << "the recording is not listed under its time";
    recording->onClick();
    AsyncTask::Instance().WaitUntilIdle();
    int mostPoints = 0;
    bool left = false;
    for (int frame = 0; frame < endingFrames * 2 && !(left && engine::scene::activeName() == "Rec");
         ++frame) {
        runFrames();
        mostPoints = std::max(mostPoints, drawnPoints());
        left = left || engine::scene::findFirst<Shooter>();
    }
    EXPECT_TRUE(left) << "the recording's level was not entered";
    EXPECT_EQ(engine::scene::activeName(), "Rec") << "the watched match did not return to its screen";
    EXPECT_EQ(watched, played);
    EXPECT_GT(mostPoints, 10) << "the finger's track was not drawn";
    EXPECT_EQ(profile().getMedal(windyLevel), medal) << "watching changed the saved profile";
    EXPECT_EQ(profile().curGold(), gold) << "watching paid the medal's gold again";
}

} // namespace
