#pragma once

#include "engine/scene/component.h"
#include "framework/compression/zip_class.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>

/// A stage whose package holds archives that a test packs itself, and a component to run the install on.
class InstallStage : public support::Stage {
protected:
    struct Worker final : engine::Component {};

    using Files = std::map<std::string, std::string>;

    InstallStage() : worker(build(R"({"name": "Boot"})").add<Worker>()) {}

    /// Packs `files` into the package's archive `name`, whose entries begin with `folder` + "/".
    void packArchive(const std::string& name, const std::string& folder, const Files& files) {
        support::TempFolder source;
        std::filesystem::create_directories(source / folder);
        for (const auto& [file, bytes] : files)
            source.write(fmt::format("{}/{}", folder, file), bytes);
        const std::filesystem::path archive = packageFolder / ("StreamingAssets/" + name);
        // Writing through a link would change the real package.
        std::filesystem::remove(archive);
        ZipClass::ZipDirectory((source / folder).string(), archive.string(), 6);
    }

    void packTables(const Files& files) { packArchive("ReadWritePath.zip", "ReadWritePath", files); }
    void packBundles(const Files& files) { packArchive("StreamingAssets.zip", "StreamingAssets", files); }

    void replaceInPackage(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = packageFolder / ("StreamingAssets/" + name);
        std::filesystem::remove(file);
        packageFolder.write("StreamingAssets/" + name, bytes);
    }

    bool inData(const std::string& name) const { return std::filesystem::exists(dataFolder / name); }

    Worker& worker;
};
