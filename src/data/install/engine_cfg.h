#pragma once

#include "data/data_source.h"
#include "engine/core/object.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

/// "Engine.cfg": what the running package says about itself. It always comes from the package, so its
/// version codes are those of the archives that the package carries.
struct EngineCfg : QV::Data::BaseData {
    int VersionCode = 0;
    std::string VersionName;
    int CfgVersionCode = 0; ///< changes whenever the archive of tables does
    int ResVersionCode = 0; ///< changes whenever the archive of bundles does
    int PlatformID = 0;
    int HttpTimeOut = 0;
    std::string UserCenter;
    std::string Country;
    std::string ResourceURL;
    std::string InvalidJson;
    std::string InvalidNetwork;
    int FrameRate = 0;   ///< of the shooting scenes, frames a second
    int SavePowerFR = 0; ///< of the menus, frames a second
    int ABTest = 0;      ///< how many A/B groups there are; 0 or 1 means none
};

/// Reads "Engine.cfg" from the package over a frame or two, before anything else of the data exists.
class EngineCfgReader {
public:
    /// Given the record, or nothing when the file cannot be read or is no such record; why is logged.
    using Finished = std::function<void(const std::optional<EngineCfg>&)>;

    /// The file's place from the package's folder of archives.
    static constexpr const char* cfgPath = "ReadWritePath/Config/Engine.cfg";

    static EngineCfgReader& instance();

    /// Reads on a routine of `worker`. Nothing happens, and `ReadFinished` is never called, when
    /// `worker` is gone; nor when it goes before the file has been read.
    void ReadCfg(engine::Ref<engine::Component> worker, Finished ReadFinished) const;

    /// One JSON object, with or without a byte-order mark. Members that it lacks keep 0 or the empty
    /// text, and members of other names are ignored. Throws on anything else.
    static EngineCfg parse(std::string_view text);

private:
    EngineCfgReader() = default;
};
