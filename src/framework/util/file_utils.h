#pragma once

#include <string>
#include <vector>

/// Folder searches. Each appends the paths that it finds to `list`; an error merely ends the search.
struct FileUtils {
    /// The files of the folder and all its subfolders whose names match a wildcard pattern.
    static void searchAllFiles(const std::string& folder, const std::string& pattern,
                               std::vector<std::string>& list);

    /// The files directly in the folder whose names hold a match of the regular expression.
    static void searchMatchedFiles(const std::string& folder, const std::string& regex,
                                   std::vector<std::string>& list);

    /// The same for the folder's subfolders.
    static void searchMatchedDirectory(const std::string& folder, const std::string& regex,
                                       std::vector<std::string>& list);
};
