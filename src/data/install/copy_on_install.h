#pragma once

#include "data/install/ab_version.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Component;
}
class DataCore;

/// Which of the package's two archives must be copied into the writable folder.
enum class UpdateLocal { none = 0, update_cfg = 1, update_assetbundle = 2 };

struct UpdateLocalExtend {
    /// Whether every bit of `test` is set in `flag`.
    static bool contain(UpdateLocal flag, UpdateLocal test);
};

/// Copies and unpacks, at start-up, the archives of tables ("ReadWritePath.zip") and bundles
/// ("StreamingAssets.zip") whose version codes differ from those recorded in "tag.bin", and lays the A/B
/// group's variants over them. "tag.bin" holds the two codes as text, as in "12;7"; an empty one counts as
/// up to date.
///
/// The old tag goes before anything installed is touched, and the new one is written last, once every
/// archive has been unpacked and the variants laid over it: an install cut short is done again.
class CopyOnInstall {
public:
    using Step = std::function<void()>;
    /// Says what failed, in words for the player's error panel.
    using Failure = std::function<void(const std::string& reason)>;
    using Progress = std::function<void(float)>;

    static constexpr const char* TagName = "tag.bin";
    static constexpr const char* CfgArchive = "ReadWritePath.zip";
    static constexpr const char* BundleArchive = "StreamingAssets.zip";

    /// Compares the tag with the registry's configuration and copies on `worker`'s routines what is out of
    /// date; calls `NoCopy` at once when nothing is. Any failure is logged and goes to `CopyError`, and
    /// `CopyFinished` is then never called. `onProgress` is never called.
    void ApplicationOn(engine::Component& worker, DataCore& dc, Step CopyStart, Step CopyFinished,
                       Step NoCopy, Failure CopyError, Progress onProgress = {});
    /// The same with the two version codes and the group given apart; `abv` may be null, and then nothing
    /// is laid over.
    void ApplicationOn(engine::Component& worker, int cfgCode, int resCode, const ABVersion* abv,
                       Step CopyStart, Step CopyFinished, Step NoCopy, Failure CopyError);

    /// What must be copied. Throws, naming the file, when "tag.bin" is there but cannot be read.
    UpdateLocal check() const;

private:
    /// The install's own state, which its routines hold on to.
    struct Plan {
        std::string CfgPath;
        int mCfgCode = 0;
        int mResCode = 0;
        std::optional<ABVersion> abv;
    };

    /// Why a step failed, or nothing.
    using Outcome = std::shared_ptr<std::optional<std::string>>;

    static engine::Routine Unzip(UpdateLocal status, Plan plan, Step CopyStart, Step CopyFinished,
                                 Failure Error);
    static engine::Routine copyZip(std::string zipName, Outcome outcome);
    /// Removes the old tag, unpacks, lays the variants over and writes the new tag.
    static void install(UpdateLocal status, const Plan& plan);

    Plan plan;
    /// Not used.
    std::string CfgTag;
};
