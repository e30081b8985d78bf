#pragma once

#include "data/messages/match_record.h"
#include "data/tables/pro_challenge_data_ex.h"
#include "framework/lifetime/singleton.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace QV::Record {

/// Lists and loads the recorded matches in "Rec" in the writable folder. Both run on the worker and are
/// announced on the main thread: the list with "reca", a loaded record with "reco". The game itself
/// writes nothing there.
class WatchMatchImporter final : public Singleton<WatchMatchImporter> {
public:
    static constexpr const char* LoadFolder = "Rec";
    /// Files are read in chunks of this many bytes.
    static constexpr std::size_t ChunkBytes = 8 * 1024 * 1024;

    static WatchMatchImporter& getInstance() { return Instance(); }

    /// Lists the folder's ".so" files; nothing happens, and nothing is announced, without the folder, or
    /// while the worker is busy.
    void loadAsyncRecSample();
    /// Loads an entry's file on the worker. Nothing for no entry or a missing file; nothing announced when
    /// the file cannot be read. A record that does not parse is announced as none.
    void loadOneRec(const RecSimpleInfo* info);
    /// Reads a record at once and announces it from the calling thread.
    void loadOneRec(std::optional<std::span<const std::uint8_t>> bytes);

    const std::vector<RecSimpleInfo>& allSnap() const { return allRec; }
    const std::optional<ProMatch>& match() const { return loaded; }
    /// The loaded record's first element when it is the match's beginning.
    const ProMatchBegin* matchBegin() const;

private:
    std::vector<RecSimpleInfo> allRec;
    std::optional<ProMatch> loaded;
};

} // namespace QV::Record

using QV::Record::WatchMatchImporter;
