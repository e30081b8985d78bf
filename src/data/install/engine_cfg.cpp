/*
 * Reads the package's JSON configuration on a routine and turns it into a record. `ReadCfg` starts
 * the routine, which waits for the file, hands its bytes to `parse` and passes the result to the
 * callback. `parse` reports trouble by throwing; the routine catches that, logs it and passes on
 * an empty result instead.
 */
#include "data/install/engine_cfg.h"

#include "data/install/device_info.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// The record's members, once, by their names in the file.
template <class Visit>
void members(EngineCfg& cfg, Visit&& visit) {
    // `visit` gets text and numbers alike, so it must accept both types. A new field of the record
    // is read from the file only once it has a line here.
    visit("VersionCode", cfg.VersionCode);
    visit("VersionName", cfg.VersionName);
    visit("CfgVersionCode", cfg.CfgVersionCode);
    visit("ResVersionCode", cfg.ResVersionCode);
    visit("PlatformID", cfg.PlatformID);
    visit("HttpTimeOut", cfg.HttpTimeOut);
    visit("UserCenter", cfg.UserCenter);
    visit("Country", cfg.Country);
    visit("ResourceURL", cfg.ResourceURL);
    visit("InvalidJson", cfg.InvalidJson);
    visit("InvalidNetwork", cfg.InvalidNetwork);
    visit("FrameRate", cfg.FrameRate);
    visit("SavePowerFR", cfg.SavePowerFR);
    visit("ABTest", cfg.ABTest);
}

std::string fullPath() {
    return (std::filesystem::path(DeviceInfo::StreamingPath()) / EngineCfgReader::cfgPath).string();
}

/// Not a member: a routine runs after the call that starts it has returned.
engine::Routine reading(EngineCfgReader::Finished finished) {
    const std::string file = fullPath();
    const auto request = engine::package::readAsync(file);
    // The routine rests here until the read is done; the result may be used only after that.
    co_yield request;
    std::optional<EngineCfg> cfg;
    try {
        // A missing file gives no bytes, which are no record either.
        cfg = EngineCfgReader::parse(request->result().bytes);
    } catch (const std::exception& error) {
        // The read's own error goes first, because after a failed read the parser's complaint
        // about empty text is only a consequence.
        const std::string& cause = request->result().error;
        engine::log::error("Cannot read {}: {}", file, cause.empty() ? error.what() : cause);
    }
    // The callback runs after a failure too, with `cfg` still empty.
    if (finished)
        finished(cfg);
}

} // namespace

EngineCfgReader& EngineCfgReader::instance() {
    static EngineCfgReader reader;
    return reader;
}

void EngineCfgReader::ReadCfg(engine::Ref<engine::Component> worker, Finished ReadFinished) const {
    if (worker)
        worker->startRoutine(reading(std::move(ReadFinished)));
}

EngineCfg EngineCfgReader::parse(std::string_view text) {
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    const nlohmann::json object = nlohmann::json::parse(text);
    // Texts such as "[]" or "12" are valid JSON and pass the parser, so they are turned down here.
    if (!object.is_object())
        throw std::invalid_argument("it is no JSON object");
    EngineCfg cfg;
    members(cfg, [&object](const char* name, auto& member) {
        const auto found = object.find(name);
        // A null counts as a missing member: {"ABTest": null} leaves the count at 0.
        if (found == object.end() || found->is_null())
            return;
        try {
            // The member's type decides the conversion, so "ABTest": "3" throws, as text does not
            // become a number.
            found->get_to(member);
        } catch (const nlohmann::json::exception& error) {
            // The exception is thrown anew with the member's name in front, so that the log shows
            // which entry is at fault.
            throw std::invalid_argument(std::string("\"") + name + "\": " + error.what());
        }
    });
    return cfg;
}
