/*
 * Tests the reader of saved match records: how a file name becomes a list entry, how the folder is
 * listed and how a record is loaded. Listing and loading from a file go through the worker, so
 * these tests settle before they look at the importer or at what was announced. Loading from bytes
 * is done within the call. A mediator registered with the facade writes down the names of the
 * notifications, which shows whether an operation was announced as well as what it produced.
 */
#include "data/messages/kiln_protobuf.h"
#include "engine/mvc/mediator.h"
#include "framework/boot/kiln_facade.h"
#include "framework/tasks/async_task.h"
#include "replay/watch_match_importer.h"
#include "support/stage.h"

#include <filesystem>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

/// Hears what the importer announces.
class Ear final : public engine::mvc::Mediator {
public:
    explicit Ear(std::vector<std::string>& heard) : Mediator("RecEar", nullptr), heard(heard) {}
    // In these tests "reca" follows a listing and "reco" a load. The views point at string
    // literals, so they stay valid after the return.
    std::vector<std::string_view> ListNotificationInterests() const override { return {"reca", "reco"}; }
    void HandleNotification(const engine::mvc::Notification& notification) override {
        heard.push_back(notification.name);
    }

private:
    std::vector<std::string>& heard;
};

/// The writable folder's "Rec", and the importer that reads it.
class WatchMatchImporterThreadTest : public support::Stage {
protected:
    // The constructor body runs after the members are built, so heard exists when the ear takes
    // its reference to it.
    WatchMatchImporterThreadTest() { KilnFacade::Instance().RegisterMediator(std::make_shared<Ear>(heard)); }

    std::string put(const std::string& name, std::string_view bytes) const {
        return dataFolder.write("Rec/" + name, bytes).string();
    }
    /// Lets the worker finish and the main thread hear of it.
    void settle() {
        // First the worker, then the frames: the announcement reaches the ear on the main thread,
        // and only once the work is done.
        AsyncTask::Instance().WaitUntilIdle();
        runFrames(2);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const RecSimpleInfo& info : importer.allSnap())
            shown.push_back(info.name + "|" + std::to_string(info.field_ID));
        return shown;
    }

    WatchMatchImporter& importer = WatchMatchImporter::getInstance();
    std::vector<std::string> heard;
};

// The smallest record with a beginning and something after it; 77, 3 and 120 are the values that
// the loading tests look for.
ProMatch twoRecords() {
    ProMatch match;
    ProMatchBegin begin;
    begin.fid = 3;
    begin.bid = 120;
    match.rec.emplace_back(begin);
    ProRoundBegin round;
    round.r = 1;
    match.rec.emplace_back(round);
    match.s = 77;
    return match;
}

TEST(RecSimpleInfoTest, NamesAnEntryByItsTimeOrItsFirstPart) {
    // A first part that reads as a tick count, in units of 100 nanoseconds from the start of year
    // 1, is shown as a time eight hours ahead of UTC; otherwise it stays as written. Five ticks
    // are half a microsecond and vanish in the seconds. The second part has to be a number
    // throughout, so "3x" gives field 0.
    const struct {
        const char* file;
        const char* name;
        int field;
    } cases[] = {
        {"/r/638451936000000000#3.so", "2024-03-05 08:00:00", 3}, // midnight UTC shows 8 o'clock that day
        {"/r/0#12.so", "0001-01-01 08:00:00", 12},
        {"/r/x#3.so", "x", 3},
        {"/r/plain.so", "plain", 0},
        {"/r/5#3x.so", "0001-01-01 08:00:00", 0},
        {"/r/x#99999999999#4.so", "x", 0},                           // an id beyond 32 bits
        {"/r/x#7#8.so", "x", 7},                                     // parts after the second are not read
        {"/r/-5#1.so", "-5", 1},                                     // before the calendar starts
        {"/r/3155378975999999999#1.so", "3155378975999999999", 1},   // past its end once the zone is added
        {"/r/99999999999999999999#2.so", "99999999999999999999", 2}, // beyond 64 bits
    };
    for (const auto& [file, name, field] : cases) {
        const RecSimpleInfo info(file);
        EXPECT_EQ(info.name, name) << file;
        EXPECT_EQ(info.field_ID, field) << file;
        EXPECT_EQ(info.file_name, file);
    }
}

TEST_F(WatchMatchImporterThreadTest, AMissingFolderListsNothingAndAnnouncesNothing) {
    importer.loadAsyncRecSample();
    settle();
    EXPECT_TRUE(importer.allSnap().empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(WatchMatchImporterThreadTest, ListsOnlyTheFolderSoFilesAndATickCountOutsideTheCalendarEndsNothing) {
    put("notes.txt", "hello");
    put("x#3.so", "");
    put("upper.SO", "");
    // This is above the largest signed 64-bit value, 9223372036854775807, so the name stays as
    // text and the entry is still listed.
    put("9999999999999999999#5.so", "");
    // Puts a folder y#4.so and a file z#1.so below inner. Neither may show up, as the listing does
    // not go down into subfolders.
    dataFolder.write("Rec/inner/y#4.so/z#1.so", "");
    importer.loadAsyncRecSample();
    settle();
    // A directory is read in no particular order, so the order of the two entries must not matter.
    EXPECT_THAT(names(), UnorderedElementsAre("x|3", "9999999999999999999|5"));
    EXPECT_THAT(heard, ElementsAre("reca"));

    // A second listing starts afresh.
    std::filesystem::remove(dataFolder / "Rec/x#3.so");
    importer.loadAsyncRecSample();
    settle();
    EXPECT_THAT(names(), ElementsAre("9999999999999999999|5"));
}

TEST_F(WatchMatchImporterThreadTest, LoadsAFileIntoTheMatchAndItsBeginning) {
    const RecSimpleInfo info(
        put("638451936000000000#3.so", QV::Protobuf::KilnProtobuf::serialize(twoRecords())));
    importer.loadOneRec(&info);
    settle();
    EXPECT_THAT(heard, ElementsAre("reco"));
    ASSERT_TRUE(importer.match());
    EXPECT_EQ(importer.match()->s, 77);
    ASSERT_NE(importer.matchBegin(), nullptr);
    EXPECT_EQ(importer.matchBegin()->fid, 3);
    EXPECT_EQ(importer.matchBegin()->bid, 120);
}

TEST_F(WatchMatchImporterThreadTest, EmptyCutShortAndRandomFilesCrashNothing) {
    const std::string whole = QV::Protobuf::KilnProtobuf::serialize(twoRecords());
    const RecSimpleInfo empty(put("e#1.so", ""));
    importer.loadOneRec(&empty);
    settle();
    // No bytes at all are a valid protobuf message with no fields set. The match therefore exists,
    // but it has no entries and no beginning.
    ASSERT_TRUE(importer.match());
    EXPECT_TRUE(importer.match()->rec.empty());
    EXPECT_EQ(importer.matchBegin(), nullptr);

    // The noise comes from a fixed formula, so a failure can be repeated with the same bytes.
    std::string noise(4096, '\0');
    for (std::size_t index = 0; index < noise.size(); ++index)
        noise[index] = static_cast<char>((index * 2654435761U) >> 13);
    for (const std::string& broken : {whole.substr(0, whole.size() - 3), noise}) {
        const RecSimpleInfo info(put("b#1.so", broken));
        importer.loadOneRec(&info);
        settle();
        // A failed load also clears the match that the empty file left behind.
        EXPECT_FALSE(importer.match());
        EXPECT_EQ(importer.matchBegin(), nullptr);
        EXPECT_THAT(log.takeErrors(),
                    ElementsAre(AllOf(HasSubstr("Cannot read a match record"), HasSubstr(info.file_name))));
    }
    // The two unreadable files are announced as well, so whoever hears "reco" must still ask
    // whether there is a match.
    EXPECT_THAT(heard, ElementsAre("reco", "reco", "reco"));
}

TEST_F(WatchMatchImporterThreadTest, NoEntryAMissingFileOrAFolderLoadsNothing) {
    importer.loadOneRec(nullptr);
    const RecSimpleInfo gone((dataFolder / "Rec/gone#1.so").string());
    importer.loadOneRec(&gone);
    // Writing a file inside makes dir#1.so itself a folder that carries the name of a record.
    dataFolder.write("Rec/dir#1.so/inside", "");
    const RecSimpleInfo folder((dataFolder / "Rec/dir#1.so").string());
    importer.loadOneRec(&folder); // opens but cannot be read: the worker drops the load
    settle();
    // Unlike a file with broken content, one that cannot be read at all is not announced.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(importer.match());
}

// Covers the boundary where the data ends together with a full chunk, so that no shorter last
// chunk marks the end.
TEST_F(WatchMatchImporterThreadTest, AFileOfExactlyOneChunkLoads) {
    ProMatch match = twoRecords();
    std::string bytes = QV::Protobuf::KilnProtobuf::serialize(match);
    // Padded to one chunk with an unknown length-delimited field, which the reader passes over.
    const std::size_t pad = WatchMatchImporter::ChunkBytes - bytes.size() - 5;
    std::string field = {static_cast<char>((15 << 3) | 2)};
    // Writes the length as a varint: seven bits a byte, lowest first, with the top bit set while
    // more follow. 300 would become AC 02. The size test makes a length of zero still write its
    // one byte.
    for (std::size_t rest = pad; rest != 0 || field.size() == 1; rest >>= 7)
        field += static_cast<char>((rest & 0x7F) | (rest >> 7 ? 0x80 : 0));
    // Four length bytes hold for a pad from 2097152 to 268435455. If a changed ChunkBytes leaves
    // that range, the 5 above is wrong and the test stops here.
    ASSERT_EQ(field.size(), 5U);
    bytes += field + std::string(pad, 'p');
    ASSERT_EQ(bytes.size(), WatchMatchImporter::ChunkBytes);
    const RecSimpleInfo info(put("1#1.so", bytes));
    importer.loadOneRec(&info);
    settle();
    ASSERT_TRUE(importer.match());
    EXPECT_EQ(importer.match()->s, 77);
}

TEST_F(WatchMatchImporterThreadTest, BytesLoadAtOnce) {
    importer.loadOneRec(std::nullopt);
    EXPECT_TRUE(heard.empty());
    const std::string bytes = QV::Protobuf::KilnProtobuf::serialize(twoRecords());
    // There is no settle here: the announcement has been heard by the time the call returns.
    importer.loadOneRec(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_THAT(heard, ElementsAre("reco"));
    ASSERT_NE(importer.matchBegin(), nullptr);
    EXPECT_EQ(importer.matchBegin()->fid, 3);
}

} // namespace
