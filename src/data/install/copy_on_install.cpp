/*
 * Compares the recorded version codes with the wanted ones and, when they differ, runs a routine
 * that brings the installed files up to date. The decision is made at once in `ApplicationOn`; the
 * work goes on in `Unzip`, which first has `copyZip` bring each archive due into the writable
 * folder and only then calls `install` to replace anything. Failures inside the helpers travel as
 * exceptions or as text in a shared outcome, and end in a single call of the error callback. The
 * tag file ties it together: it is read first, removed before the replacement and written again at
 * its end.
 */
#include "data/install/copy_on_install.h"

#include "data/data_core.h"
#include "data/install/device_info.h"
#include "engine/assets/package.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/component.h"
#include "framework/compression/zip_class.h"
#include "framework/util/utils.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* tablesFolder = "ReadWritePath";
constexpr const char* bundlesFolder = "StreamingAssets";
constexpr char codeSeparator = ';';
constexpr std::string_view readErrorTitle = "Read Assetbundle in APK Error";
constexpr std::string_view writeErrorTitle = "Android Copy AssetBundle Error";

using QV::Util::Utils;

bool has(UpdateLocal status, UpdateLocal flag) {
    return UpdateLocalExtend::contain(status, flag);
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char letter) { return std::isspace(static_cast<unsigned char>(letter)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A decimal code with white space around it and an optional sign, as the tag has always been read.
std::optional<int> parseCode(std::string_view text) {
    text = trimmed(text);
    // `from_chars` takes a minus sign but neither a plus sign nor leading white space, so those
    // are removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // Anything left after the digits spoils the whole code: "12a" gives nothing, not 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return code;
}

fs::path inRoot(std::string_view name) {
    return DeviceInfo::PersisitFullPath(std::string(name));
}

void removeFolder(const char* name) {
    // A folder that is not there, as on a first install, is no failure.
    const fs::path folder = inRoot(name);
    if (fs::exists(folder))
        fs::remove_all(folder);
}

/// The archives that `status` names, for the log.
std::string archivesOf(UpdateLocal status) {
    if (has(status, UpdateLocal::update_cfg) && has(status, UpdateLocal::update_assetbundle))
        return fmt::format("{} and {}", CopyOnInstall::CfgArchive, CopyOnInstall::BundleArchive);
    return has(status, UpdateLocal::update_cfg) ? CopyOnInstall::CfgArchive : CopyOnInstall::BundleArchive;
}

void unpack(const char* archive, std::string_view exclude) {
    const fs::path zipped = inRoot(archive);
    // The unpacker's false becomes an exception here, so that `install` stops before it writes the
    // new tag.
    if (!UnZipClass::UnZip(zipped.string(), DeviceInfo::PersistRootPath(), exclude))
        throw std::runtime_error(fmt::format("{} did not unpack whole", archive));
}

} // namespace

bool UpdateLocalExtend::contain(UpdateLocal flag, UpdateLocal test) {
    // The value 3 contains 1 and 2, but 1 does not contain 3. A `test` of `none` has no bits and
    // is contained in any status.
    const int bits = static_cast<int>(test);
    return (static_cast<int>(flag) & bits) == bits;
}

void CopyOnInstall::ApplicationOn(engine::Component& worker, DataCore& dc, Step CopyStart, Step CopyFinished,
                                  Step NoCopy, Failure CopyError, Progress) {
    ApplicationOn(worker, dc.engCfg().CfgVersionCode, dc.engCfg().ResVersionCode, dc.abVer(),
                  std::move(CopyStart), std::move(CopyFinished), std::move(NoCopy), std::move(CopyError));
}

void CopyOnInstall::ApplicationOn(engine::Component& worker, int cfgCode, int resCode, const ABVersion* abv,
                                  Step CopyStart, Step CopyFinished, Step NoCopy, Failure CopyError) {
    // `check` reads the path and both codes from `plan`, so they must be set before it runs.
    plan.CfgPath = DeviceInfo::PersisitFullPath(TagName);
    plan.mCfgCode = cfgCode;
    plan.mResCode = resCode;
    if (abv)
        plan.abv = *abv;

    UpdateLocal status = UpdateLocal::none;
    try {
        status = check();
    } catch (const std::exception& error) {
        const std::string reason = fmt::format("The installed version cannot be read: {}", error.what());
        engine::log::error("{}", reason);
        // No routine has been started at this point, so `CopyStart` has not been called either.
        if (CopyError)
            CopyError(reason);
        return;
    }
    if (status == UpdateLocal::none) {
        engine::log::info("The installed files are up to date");
        Utils::SafeInvoke(NoCopy);
    } else {
        engine::log::info("Installing {} of version {};{}", archivesOf(status), plan.mCfgCode, plan.mResCode);
        // The plan is passed by value and `Unzip` is static, so the routine needs nothing of this
        // object once the call has returned.
        worker.startRoutine(
            Unzip(status, plan, std::move(CopyStart), std::move(CopyFinished), std::move(CopyError)));
    }
}

UpdateLocal CopyOnInstall::check() const {
    // The enumeration has no name for the two flags together, 1 + 2.
    constexpr auto both = static_cast<UpdateLocal>(3);
    // Without the folder of tables the tag proves nothing, so both archives are due whatever it
    // says.
    if (!fs::is_directory(inRoot(tablesFolder)) || !fs::exists(plan.CfgPath))
        return both;
    const std::string text = engine::readFile(plan.CfgPath);
    // This must come before the search for the separator, which an empty text lacks; it would
    // otherwise lead to a full install.
    if (text.empty())
        return UpdateLocal::none;
    // Exactly one separator is accepted: "12" and "12;7;1" both bring a full install.
    const std::size_t separator = text.find(codeSeparator);
    if (separator == std::string::npos || text.find(codeSeparator, separator + 1) != std::string::npos)
        return both;
    const std::optional<int> cfg = parseCode(std::string_view(text).substr(0, separator));
    const std::optional<int> res = parseCode(std::string_view(text).substr(separator + 1));
    if (!cfg || !res)
        return both;
    // With the tag "12;7" and wanted codes 12 and 8 this is 0 + 2, the bundles alone. Any
    // difference counts, so a lower code installs as well.
    return static_cast<UpdateLocal>((*cfg != plan.mCfgCode ? 1 : 0) + (*res != plan.mResCode ? 2 : 0));
}

engine::Routine CopyOnInstall::Unzip(UpdateLocal status, Plan plan, Step CopyStart, Step CopyFinished,
                                     Failure Error) {
    Utils::SafeInvoke(CopyStart);
    // `copyZip` leaves its reason for failing here; if it is still empty afterwards, the archive
    // was written.
    const Outcome outcome = std::make_shared<std::optional<std::string>>();
    for (const auto& [flag, archive] : {std::pair{UpdateLocal::update_cfg, CfgArchive},
                                        std::pair{UpdateLocal::update_assetbundle, BundleArchive}}) {
        if (!has(status, flag))
            continue;
        // All archives due are copied before `install` touches anything, so a failed copy leaves
        // the installed files and the old tag as they were.
        co_yield copyZip(archive, outcome);
        if (*outcome) {
            engine::log::error("{}", **outcome);
            if (Error)
                Error(**outcome);
            co_return;
        }
    }
    try {
        install(status, plan);
    } catch (const std::exception& error) {
        const std::string reason = fmt::format("The game's files could not be installed: {}", error.what());
        engine::log::error("{}", reason);
        if (Error)
            Error(reason);
        co_return;
    }
    engine::log::info("Installed");
    Utils::SafeInvoke(CopyFinished);
}

// A coroutine keeps its by-value parameters in its own frame, so the name and the shared outcome
// last through the wait for the read.
engine::Routine CopyOnInstall::copyZip(std::string zipName, Outcome outcome) {
    const auto request = engine::package::readAsync(DeviceInfo::StreamingPath() + "/" + zipName);
    co_yield std::shared_ptr<const engine::Operation>(request);
    const engine::package::FileContents& contents = request->result();
    if (!contents.error.empty()) {
        engine::host().reportCrash(readErrorTitle, contents.error);
        *outcome = fmt::format("The package's {} cannot be read: {}", zipName, contents.error);
        co_return;
    }
    try {
        // A failed write must not leave as an exception: `Unzip` looks only at the outcome after
        // this step.
        engine::writeFileAtomically(inRoot(zipName).string(), contents.bytes);
    } catch (const std::exception& error) {
        engine::host().reportCrash(writeErrorTitle, error.what());
        *outcome = fmt::format("There is no room for the game's files: {}", error.what());
    }
}

void CopyOnInstall::install(UpdateLocal status, const Plan& plan) {
    // Without a tag the next start installs everything again, whatever happens from here on.
    fs::remove(plan.CfgPath);
    if (has(status, UpdateLocal::update_cfg)) {
        // Unpacking over the old folder would leave behind files that the new archive no longer
        // has.
        removeFolder(tablesFolder);
        unpack(CfgArchive, {});
    }
    if (has(status, UpdateLocal::update_assetbundle)) {
        removeFolder(bundlesFolder);
        unpack(BundleArchive, bundlesFolder);
    }
    // The variants must follow the unpacking, which would otherwise put default files over them.
    // They are laid again even if only one archive was renewed.
    if (plan.abv)
        plan.abv->overWriteCfg();
    // Codes 12 and 7 are written as "12;7", the form that `check` takes apart. An exception above
    // skips this line, and the missing tag then calls for a full install.
    engine::writeFileAtomically(plan.CfgPath,
                                fmt::format("{}{}{}", plan.mCfgCode, codeSeparator, plan.mResCode));
}
