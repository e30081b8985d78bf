#include "framework/compression/zip_class.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Entries are read in pieces of this many bytes, and the files that a folder is zipped from too.
constexpr std::size_t readSize = 2048;
constexpr int storedLevel = 0;
constexpr int maximumLevel = 9;
constexpr std::string_view zippedFileEntry = "ZippedFile";
constexpr std::string_view unpackingSuffix = ".unpacking";

struct CloseArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, CloseArchive>;

struct CloseEntry {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::string archiveError(zip_t* archive) {
    return zip_strerror(archive);
}

Archive openArchive(const std::string& fileName, int flags) {
    int code = 0;
    zip_t* archive = zip_open(fileName.c_str(), flags, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("cannot open the zip archive " + fileName + ": " + reason);
    }
    return Archive(archive);
}

/// Writes the archive out; the archive is gone afterwards, whether or not it worked.
void closeArchive(Archive archive, const std::string& fileName) {
    if (zip_close(archive.get()) != 0)
        throw std::runtime_error("cannot write the zip archive " + fileName + ": " +
                                 archiveError(archive.get()));
    // zip_close has freed it.
    static_cast<void>(archive.release());
}

// Unpacking

void removeEveryOccurrence(std::string& text, const std::string& part) {
    for (std::size_t found = text.find(part); found != std::string::npos; found = text.find(part, found))
        text.erase(found, part.size());
}

/// The entry's place below the target folder, or none when its name would lead out of it.
std::optional<fs::path> placeOf(std::string name, std::string_view exclude) {
    if (!exclude.empty())
        removeEveryOccurrence(name, std::string(exclude) + "/");
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative == "." || relative.has_root_path() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

/// Copies the entry to a file beside its place, and puts it in place only when all of it came out, so a
/// damaged entry never spoils the file that was there.
bool unpackEntry(zip_t* archive, zip_uint64_t index, const fs::path& file) {
    const fs::path unpacking = file.string() + std::string(unpackingSuffix);
    try {
        fs::create_directories(file.parent_path());
        const std::unique_ptr<zip_file_t, CloseEntry> entry(zip_fopen_index(archive, index, 0));
        if (!entry)
            return false;
        {
            std::ofstream out(unpacking, std::ios::binary | std::ios::trunc);
            std::array<char, readSize> block;
            zip_int64_t count = 0;
            while ((count = zip_fread(entry.get(), block.data(), block.size())) > 0)
                out.write(block.data(), count);
            out.close();
            if (count < 0 || !out) {
                fs::remove(unpacking);
                return false;
            }
        }
        fs::rename(unpacking, file);
        return true;
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(unpacking, ignored);
        return false;
    }
}

// Packing

/// libzip reads what an archive is given only when the archive is written, so the bytes live until then.
class PackedArchive {
public:
    PackedArchive(std::string fileName, int level)
        : fileName(std::move(fileName)), level(checkedLevel(level)),
          archive(openArchive(this->fileName, ZIP_CREATE | ZIP_TRUNCATE)) {}

    void add(const std::string& name, std::string bytes) {
        const std::string& kept = contents.emplace_back(std::move(bytes));
        zip_source_t* source = zip_source_buffer(archive.get(), kept.data(), kept.size(), 0);
        if (!source)
            fail("cannot add " + name);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail("cannot add " + name);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        const bool stored = level == storedLevel;
        if (zip_set_file_compression(archive.get(), entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : static_cast<zip_uint32_t>(level)) != 0 ||
            zip_file_set_mtime(archive.get(), entry, std::time(nullptr), 0) != 0)
            fail("cannot set up " + name);
    }

    void write() {
        const bool empty = contents.empty();
        closeArchive(std::move(archive), fileName);
        // libzip writes no file for an archive without entries; a zip reader expects one that says so.
        if (empty)
            writeEmptyArchive();
    }

private:
    static int checkedLevel(int level) {
        if (level < storedLevel || level > maximumLevel)
            throw std::invalid_argument("the compression level " + std::to_string(level) +
                                        " is not between 0 and 9");
        return level;
    }

    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + " to the zip archive " + fileName + ": " +
                                 archiveError(archive.get()));
    }

    void writeEmptyArchive() const {
        // The end-of-central-directory record alone: its signature and eighteen zero bytes.
        constexpr std::array<char, 22> endRecord{'P', 'K', 5, 6};
        std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
        out.write(endRecord.data(), endRecord.size());
        if (!out)
            throw std::runtime_error("cannot write the zip archive " + fileName);
    }

    std::string fileName;
    int level;
    Archive archive;
    /// A deque, because its elements stay where they are as it grows.
    std::deque<std::string> contents;
};

std::string readWhole(const fs::path& file, std::size_t blockSize) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    std::vector<char> block(blockSize);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad() || !in.eof())
        throw std::runtime_error("cannot read " + file.string() + " to zip it");
    return bytes;
}

std::vector<std::string> partsOf(std::string_view exclude) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= exclude.size();) {
        const std::size_t bar = std::min(exclude.find('|', start), exclude.size());
        if (bar > start)
            parts.emplace_back(exclude.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

bool isLeftOut(const std::string& path, const std::vector<std::string>& excludedParts) {
    if (path.ends_with(".DS_Store") || path.ends_with(".meta"))
        return true;
    return std::ranges::any_of(excludedParts,
                               [&](const std::string& part) { return path.find(part) != std::string::npos; });
}

/// Every file below the folder, in a fixed order, so that one folder always packs the same way. `exclude` is
/// looked for in the entry's name only: where the folder itself lies leaves nothing out.
std::vector<fs::path> filesToZip(const fs::path& folder, std::string_view exclude) {
    const std::vector<std::string> excludedParts = partsOf(exclude);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() &&
            !isLeftOut(entry.path().lexically_relative(folder.parent_path()).string(), excludedParts))
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

} // namespace

bool UnZipClass::UnZip(const std::string& ZippedFile, const std::string& TargetFile,
                       std::string_view exclude) {
    const Archive archive = openArchive(ZippedFile, ZIP_RDONLY);
    bool allUnpacked = true;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const auto entry = static_cast<zip_uint64_t>(index);
        const char* name = zip_get_name(archive.get(), entry, ZIP_FL_ENC_GUESS);
        if (!name) {
            allUnpacked = false;
            continue;
        }
        // An entry that names a folder only is made by the files in it.
        if (std::string_view(name).ends_with('/'))
            continue;
        const std::optional<fs::path> place = placeOf(name, exclude);
        allUnpacked =
            place && unpackEntry(archive.get(), entry, fs::path(TargetFile) / *place) && allUnpacked;
    }
    return allUnpacked;
}

void ZipClass::ZipFile(const std::string& FileToZip, const std::string& ZipedFile, int CompressionLevel,
                       int BlockSize) {
    if (!fs::is_regular_file(FileToZip))
        throw std::runtime_error("The specified file " + FileToZip + " could not be found. Zipping aborderd");
    if (BlockSize <= 0)
        throw std::invalid_argument("the block size " + std::to_string(BlockSize) + " is not positive");
    PackedArchive archive(ZipedFile, CompressionLevel);
    archive.add(std::string(zippedFileEntry), readWhole(FileToZip, static_cast<std::size_t>(BlockSize)));
    archive.write();
}

void ZipClass::ZipDirectory(const std::string& folderToZip, const std::string& zippedFolder,
                            int CompressionLevel, std::string_view exclude) {
    fs::path folder = fs::absolute(folderToZip).lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    if (!fs::is_directory(folder))
        throw std::runtime_error("cannot zip " + folderToZip + ": it is not a folder");
    const fs::path parent = folder.parent_path();

    PackedArchive archive(zippedFolder, CompressionLevel);
    for (const fs::path& file : filesToZip(folder, exclude))
        archive.add(file.lexically_relative(parent).string(), readWhole(file, readSize));
    archive.write();
}
