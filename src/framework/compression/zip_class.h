#pragma once

#include <string>
#include <string_view>

/// Unpacks zip archives.
struct UnZipClass {
    /// Writes the archive's files under the folder `TargetFile`, with every `exclude` + "/" taken out of
    /// their names. An entry that is damaged, cannot be written or would lie outside the folder fails and
    /// writes nothing; the others are still unpacked. True when none failed. Throws when the archive cannot
    /// be opened.
    static bool UnZip(const std::string& ZippedFile, const std::string& TargetFile,
                      std::string_view exclude = {});
};

/// Packs zip archives, at a compression level from 0 (stored) to 9. Every failure throws.
struct ZipClass {
    /// The archive's one entry is named "ZippedFile".
    static void ZipFile(const std::string& FileToZip, const std::string& ZipedFile, int CompressionLevel,
                        int BlockSize);

    /// Entry names begin with the folder's own name. Leaves out ".DS_Store" and ".meta" files, and every path
    /// that holds one of the "|"-separated parts of `exclude`.
    static void ZipDirectory(const std::string& folderToZip, const std::string& zippedFolder,
                             int CompressionLevel, std::string_view exclude = {});
};
