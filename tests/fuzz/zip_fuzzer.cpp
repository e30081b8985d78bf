// The archives that the first start unpacks into the writable folder, and the packed texts that records
// travel in. Each input is unpacked as an archive into a folder of its own, which must hold nothing outside
// it afterwards.
#include "engine/core/files.h"
#include "framework/compression/packed_text.h"
#include "framework/compression/zip_class.h"
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

/// The fuzzer's scratch folder: the archive and what it unpacks to, made fresh for each input.
const fs::path& scratch() {
    static const fs::path folder = fs::temp_directory_path() / ("zip_fuzzer." + std::to_string(getpid()));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzInput(data, size);
    const fs::path archive = scratch() / "in.zip";
    const fs::path unpacked = scratch() / "root" / "out";
    fs::remove_all(scratch());
    fs::create_directories(unpacked);
    engine::writeFileAtomically(archive.string(), bytes);

    refusesOrReads([&] { (void)UnZipClass::UnZip(archive.string(), unpacked.string(), "StreamingAssets"); });
    // An entry's name must never carry it out of the folder it is unpacked into.
    for (const fs::path& folder : {scratch(), scratch() / "root"})
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path() != archive && entry.path() != unpacked && entry.path() != scratch() / "root")
                std::abort();

    refusesOrReads([bytes] { (void)GZip::Decompress(bytes); });
    refusesOrReads([bytes] { (void)DeflateEx::Decompress(bytes); });
    return 0;
}
