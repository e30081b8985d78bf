/*
 * Lists the recordings in a folder and decodes one of them into `loaded`, either from a file or
 * from bytes in memory. File work runs on a worker, which fills `allRec` or `loaded` and then
 * queues a notification on the main thread, so listeners should read the result when that arrives.
 * A call that finds no folder, file or bytes returns without a notification and leaves the
 * previous result in place.
 */
#include "replay/watch_match_importer.h"

#include "data/install/device_info.h"
#include "data/messages/kiln_protobuf.h"
#include "engine/core/log.h"
#include "framework/boot/kiln_facade.h"
#include "framework/tasks/async_task.h"
#include "framework/tasks/lumo_async_task.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace QV::Record {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t secondsPerDay = 86'400;
/// The last tick of 31 December 9999, where the calendar ends.
constexpr std::int64_t lastTick = 3'155'378'975'999'999'999;
/// The names show the time of the recorder's zone.
constexpr std::int64_t shownZoneTicks = 8 * 3600 * ticksPerSecond;

template <class Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and fit the type: "12" is accepted, while "12a", an empty
    // text and an overflowing number give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// "yyyy-MM-dd HH:mm:ss" of a tick count, or nothing when it falls outside the calendar.
std::optional<std::string> shownTime(std::int64_t ticks) {
    // Checking against the limit less the zone shift keeps the sum below from passing the
    // calendar's end. Tick 0 shows as 0001-01-01 08:00:00.
    if (ticks < 0 || ticks > lastTick - shownZoneTicks)
        return std::nullopt;
    using namespace std::chrono;
    const std::int64_t seconds = (ticks + shownZoneTicks) / ticksPerSecond;
    const sys_days day = sys_days(year(1) / January / 1) + days(seconds / secondsPerDay);
    const year_month_day date(day);
    const std::int64_t inDay = seconds % secondsPerDay;
    // With 45,296 seconds into the day, the time part becomes 12:34:56.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3600,
                       inDay / 60 % 60, inDay % 60);
}

void announce(const char* name) {
    KilnFacade::Instance().SendNotification(name);
}

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::string buffer;
    std::string chunk(WatchMatchImporter::ChunkBytes, '\0');
    for (;;) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // Reaching the end of the file sets the fail and end bits but not the bad bit, so a short
        // last read is no error. A file of exactly two chunks takes a third read, which gets 0
        // bytes and ends the loop.
        if (file.bad())
            throw std::runtime_error("cannot read " + path);
        const auto got = static_cast<std::size_t>(file.gcount());
        buffer.append(chunk, 0, got);
        if (got < chunk.size())
            return buffer;
    }
}

} // namespace
} // namespace QV::Record

RecSimpleInfo::RecSimpleInfo(const std::string& fullPath) : file_name(fullPath) {
    const std::string stem = std::filesystem::path(fullPath).stem().string();
    const std::size_t mark = stem.find('#');
    const std::string first = stem.substr(0, mark);
    if (mark != std::string::npos) {
        // For "0#12" there is no second mark and the length becomes huge, which substr cuts at the
        // end of the text; "0#12#3" gives 12 as well. A part that is no number gives 0.
        const std::size_t next = stem.find('#', mark + 1);
        field_ID =
            QV::Record::wholeNumber<std::int32_t>(std::string_view(stem).substr(mark + 1, next - mark - 1))
                .value_or(0);
    }
    const std::optional<std::int64_t> ticks = QV::Record::wholeNumber<std::int64_t>(first);
    name = ticks ? QV::Record::shownTime(*ticks).value_or(first) : first;
}

namespace QV::Record {

void WatchMatchImporter::loadAsyncRecSample() {
    const std::string folder = DeviceInfo::PersisitFullPath(LoadFolder);
    std::error_code missing;
    if (!fs::is_directory(folder, missing))
        return;
    allRec.clear();
    AsyncTask::Instance().RunAsync([this, folder] {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string fileName = entry.path().filename().string();
            if (entry.is_regular_file() && fileName.ends_with(".so"))
                allRec.emplace_back(entry.path().string());
        }
        LumoAsyncTask::Instance().QueueOnMainThread([] { announce(UMessage::RecAll); });
    });
}

void WatchMatchImporter::loadOneRec(const RecSimpleInfo* info) {
    std::error_code missing;
    if (!info || !fs::exists(info->file_name, missing))
        return;
    // The path is copied, because the object behind `info` may be gone before the worker runs.
    AsyncTask::Instance().RunAsync([this, path = info->file_name] {
        const std::string bytes = readWhole(path);
        try {
            loaded = QV::Protobuf::KilnProtobuf::deserializeProtoObj<ProMatch>(bytes);
        } catch (const std::exception& error) {
            // The file is named, so that a tester sees which recording is broken.
            engine::log::error("Cannot read a match record from {}: {}", path, error.what());
            // The match decoded earlier is dropped, so an empty `loaded` at the notification means
            // that decoding failed.
            loaded.reset();
        }
        LumoAsyncTask::Instance().QueueOnMainThread([] { announce(UMessage::RecOne); });
    });
}

void WatchMatchImporter::loadOneRec(std::optional<std::span<const std::uint8_t>> bytes) {
    if (!bytes)
        return;
    // Decodes on the caller's thread, and the notification is sent before the call returns.
    loaded = QV::Protobuf::KilnProtobuf::deserialize(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    announce(UMessage::RecOne);
}

const ProMatchBegin* WatchMatchImporter::matchBegin() const {
    if (!loaded || loaded->rec.empty())
        return nullptr;
    return std::get_if<ProMatchBegin>(&loaded->rec.front());
}

} // namespace QV::Record
