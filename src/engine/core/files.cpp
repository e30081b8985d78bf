/*
 * Reads and writes whole files through POSIX descriptors. OpenFile owns one descriptor for the
 * length of a call, and its methods turn a failed system call into an exception through fail().
 * The atomic write fills a draft, flushes it, renames it over the target and then flushes the
 * directory, in that order.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

[[noreturn]] void fail(std::string_view verb, const std::string& path) {
    // Copied first, because building the message allocates and may change errno.
    const int reason = errno;
    throw std::system_error(reason, std::generic_category(), "cannot " + std::string(verb) + " " + path);
}

class OpenFile {
public:
    OpenFile(std::string file, int flags)
        : path(std::move(file)), descriptor(open(path.c_str(), flags | O_CLOEXEC, 0644)) {
        if (descriptor < 0)
            fail("open", path);
    }
    ~OpenFile() { close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::string readAll() const {
        std::string bytes;
        std::array<char, 65536> block;
        // A count of 0 means the end of the file and ends the loop; -1 enters the body, where an
        // interrupted read is tried again.
        while (const ssize_t count = read(descriptor, block.data(), block.size())) {
            if (count > 0)
                bytes.append(block.data(), count);
            else if (errno != EINTR)
                fail("read", path);
        }
        return bytes;
    }

    void writeAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            if (const ssize_t count = write(descriptor, bytes.data(), bytes.size()); count >= 0)
                bytes.remove_prefix(count);
            else if (errno != EINTR)
                fail("write", path);
        }
    }

    void flushToDisk() const {
        // EINVAL comes from files that cannot be flushed at all, so it does not count as a
        // failure.
        if (fsync(descriptor) != 0 && errno != EINVAL)
            fail("flush", path);
    }

private:
    // Must stay declared before the descriptor, whose initialiser opens this path.
    std::string path;
    int descriptor;
};

constexpr int createFlags = O_WRONLY | O_CREAT | O_TRUNC;

} // namespace

std::string readFile(const std::string& path) {
    return OpenFile(path, O_RDONLY).readAll();
}

void writeFile(const std::string& path, std::string_view bytes) {
    OpenFile(path, createFlags).writeAll(bytes);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    // Beside the target, so that the rename stays within one file system.
    const std::string draft = path + ".tmp";
    try {
        const OpenFile file(draft, createFlags);
        file.writeAll(bytes);
        file.flushToDisk();
        if (std::rename(draft.c_str(), path.c_str()) != 0)
            fail("replace", path);
    } catch (...) {
        unlink(draft.c_str());
        throw;
    }
    OpenFile(std::filesystem::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY).flushToDisk();
}

} // namespace engine
