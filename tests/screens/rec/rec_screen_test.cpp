/*
 * Covers the way of a recording from a file to a watched match. The screen tests write files into
 * the "Rec" folder, open the scene, wait for the worker that lists them, and compare the buttons
 * or press one and look at the player's parameters. The RecordData tests need no booted game: they
 * parse JSON texts and check how the record is unpacked, which numbers are refused and whether an
 * error names the broken file.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"
#include "gameplay/field/static_object_manager.h"
#include "replay/watch_match_importer.h"
#include "screens/rec/rec_mediator.h"
#include "screens/rec/rec_page.h"
#include "screens/rec/record_data.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Builds the smallest match that can be watched: a single beginning entry and no shots. The rig
// numbers are fixed and differ from each other, so a mix-up between arm, bow, crosshair and arrow
// shows in the watch test.
ProMatch recordOf(int level, int seed) {
    ProMatch match;
    ProMatchBegin begin;
    begin.aid = 2;
    begin.bid = 120;
    begin.cid = 3;
    begin.arid = 4;
    begin.fid = level;
    match.rec.emplace_back(begin);
    match.fr = 42;
    match.s = seed;
    return match;
}

/// The real game in the scene "Rec", over the recordings put into its folder first.
class RecScreenThreadTest : public support::BootedGame {
protected:
    static constexpr int openingFrames = 10;

    // A name has the form time#level.so. Call this before openRec, since the folder is read while
    // the scene opens.
    void put(const std::string& name, std::string_view bytes) const {
        dataFolder.write("Rec/" + name, bytes);
    }

    void openRec() {
        boot();
        // Work left over from booting is finished first, so that the later waits concern the scene
        // alone.
        AsyncTask::Instance().WaitUntilIdle();
        ASSERT_TRUE(scene::load("Rec"));
        // The root loads over a few frames; the listing then runs on the worker.
        for (int frame = 0; frame < openingFrames; ++frame) {
            // Waiting after each frame lets the work queued in that frame end before the next one,
            // so the list does not depend on thread timing.
            runFrames();
            AsyncTask::Instance().WaitUntilIdle();
        }
    }

    /// The level and time of each recording's button shown.
    static std::vector<std::string> buttons() {
        std::vector<std::string> shown;
        for (Button* button : scene::findAll<Button>())
            if (button->node().name().starts_with("Rec"))
                shown.push_back(button->node().find("label")->get<Text>()->text + "|" +
                                button->node().find("time")->get<Text>()->text);
        return shown;
    }

    // Goes through the whole list without stopping, so when several recordings share a level the
    // last button found is pressed. The wait and the two frames let the reading on the worker and
    // a scene change it asks for take effect.
    void press(const std::string& level) {
        Button* found = nullptr;
        for (Button* button : scene::findAll<Button>())
            if (Node* label = button->node().find("label"); label && label->get<Text>()->text == level)
                found = button;
        ASSERT_NE(found, nullptr) << "no button for level " << level;
        found->onClick();
        AsyncTask::Instance().WaitUntilIdle();
        runFrames(2);
    }

    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }
};

TEST_F(RecScreenThreadTest, ListsTheRecordingsOfKnownLevelsAndCrashesOnNoFile) {
    // A numeric name is shown as a date and time, while a name such as "x" is shown as it stands.
    put("638451936000000000#2.so", QV::Protobuf::KilnProtobuf::serialize(recordOf(2, 5)));
    put("x#1.so", QV::Protobuf::KilnProtobuf::serialize(recordOf(1, 5)));
    // Buttons come from the file name and not from the content: the empty, cut and noise files are
    // listed below, but the unknown level 9999 and the text file are not.
    put("empty#3.so", "");
    put("cut#1.so", QV::Protobuf::KilnProtobuf::serialize(recordOf(1, 5)).substr(0, 5));
    // The length is given because the fourth byte is zero and would end a plain C string; six
    // bytes and the eight characters of " garbage" make 14.
    put("noise#2.so", std::string("\xff\x13\x80\x00\x7f\xee garbage", 14));
    put("unknown#9999.so", QV::Protobuf::KilnProtobuf::serialize(recordOf(9999, 5)));
    put("notes.txt", "not a recording");
    openRec();
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());
    std::vector<std::string> shown = buttons();
    // Sorting keeps the check independent of the order in which the buttons are found.
    std::ranges::sort(shown);
    EXPECT_THAT(shown, testing::ElementsAre("1|cut", "1|x", "2|2024-03-05 08:00:00", "2|noise", "3|empty"));

    // What does not hold a match's beginning is not watched.
    player().create(1, 1, 1, 1, 1, Hand::RightHand, 0, GameMode::Play);
    for (const char* broken : {"3", "2"}) {
        // A press that enters nothing leaves the scene at "Rec" and the mode at the Play set just
        // above.
        press(broken);
        EXPECT_EQ(scene::activeName(), "Rec");
        EXPECT_EQ(player().param().mode, GameMode::Play);
    }
    log.takeErrors();
}

TEST_F(RecScreenThreadTest, AnEmptyFolderShowsOneEmptyPage) {
    // No recording is put here, so the folder has to be made by hand for it to exist and be empty.
    std::filesystem::create_directories(dataFolder.path() / "Rec");
    openRec();
    EXPECT_EQ(scene::findAll<RecPage>().size(), 1U);
    EXPECT_THAT(buttons(), testing::IsEmpty());
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());
}

TEST_F(RecScreenThreadTest, APressedRecordingEntersItsLevelInWatchModeWithItsRigAndSeed) {
    put("x#1.so", QV::Protobuf::KilnProtobuf::serialize(recordOf(1, 77)));
    openRec();
    press("1");
    const PlayerParameter& param = player().param();
    EXPECT_EQ(param.mode, GameMode::Watch);
    EXPECT_EQ(param.choosenFieldID, 1);
    EXPECT_EQ(param.seed, 77);
    EXPECT_EQ(param.hand, Hand::RightHand);
    // These are the four rig numbers from recordOf, each arriving at its own part.
    EXPECT_EQ(std::tuple(param.arm_id, param.bow_id, param.crossHair_id, param.arrow_id),
              std::tuple(2, 120, 3, 4));
    EXPECT_EQ(StaticObjectManager::RecordFrameRate, 42);
    log.takeErrors();
}

TEST(RecordData, UnpacksTheRecordFromVersion21OnAndReadsPlainTextBefore) {
    const std::string bytes = QV::Protobuf::KilnProtobuf::serialize(recordOf(4, 9));
    // The content is a file name up to ".so" with the Base64 of the record directly behind it;
    // only the record comes back from serializedRecord.
    const std::string text = "638451936000000000#4.so" + Base64::Encode(bytes);
    struct Case {
        int version;
        std::string content;
    };
    for (const Case& c : {Case{20, text}, Case{21, *GZip::Compress(text)}}) {
        // The doubled braces are single ones after formatting; the content goes in unescaped, so
        // it must hold no quotes or backslashes.
        const RecordData data = RecordData::parse(fmt::format(
            R"({{"group": 1, "fps": 30, "version": {}, "content": "{}"}})", c.version, c.content));
        EXPECT_EQ(data.serializedRecord(), bytes) << "version " << c.version;
    }
    // Version 20 is never unpacked: a packed text there names no record.
    const RecordData packedTooEarly =
        RecordData::parse(fmt::format(R"({{"version": 20, "content": "{}"}})", *GZip::Compress(text)));
    EXPECT_EQ(packedTooEarly.serializedRecord(), std::nullopt);
}

// Values outside the integer range must be refused and not cut down: 4294967296 is 2 to the power
// 32, which would become 0 in 32 bits. A string of digits is refused as well.
TEST(RecordData, ANumberThatNoIntegerHoldsIsRefusedAndNamed) {
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"fps": 6066666666660666666666666666})", "fps"},
        {R"({"version": -1e20})", "version"},
        {R"({"group": 4294967296})", "group"},
        {R"({"fps": "30"})", "fps"},
    };
    for (const auto& [json, named] : cases) {
        try {
            // Reaching the line after this one means that nothing was thrown; an exception of
            // another type is not caught and fails the test too.
            RecordData::parse(json);
            ADD_FAILURE() << json << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(named)) << json;
        }
    }
    // A fraction still reads as the whole number before its point, and the largest integers as themselves.
    EXPECT_EQ(RecordData::parse(R"({"fps": 29.97, "version": 2147483647, "group": -2147483648})").fps, 29);
    EXPECT_EQ(RecordData::parse(R"({"version": 2147483647})").version, 2147483647);
    EXPECT_EQ(RecordData::parse(R"({"group": -2147483648})").group, -2147483648);
}

TEST(RecordData, ABrokenFileIsAnErrorThatNamesIt) {
    support::TempFolder folder;
    const std::string good = folder.write("good.json", R"({"version": 1, "content": "a.soAAEC"})").string();
    // AAEC is Base64 for the bytes 0, 1 and 2. The expected string needs its length because it
    // starts with a zero byte.
    EXPECT_EQ(RecMediator::readScreenData(good), std::string("\x00\x01\x02", 3));
    const std::string bad = folder.write("bad.json", "{\"version\": ").string();
    // The first path holds JSON that breaks off, the second was never written; both must end in
    // the same kind of error, with the path in its text.
    for (const std::string& path : {bad, (folder.path() / "gone.json").string()}) {
        try {
            RecMediator::readScreenData(path);
            ADD_FAILURE() << path << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(path));
        }
    }
}

} // namespace
