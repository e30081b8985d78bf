/*
 * Fills a map of instruction texts from a JSON-lines file and answers lookups by ID.
 * ReadConfigFile has to run first; until then getInstruction finds nothing and returns an empty
 * string.
 */
#include "screens/editor/read_json_config.h"

#include "data/install/device_info.h"
#include "engine/core/log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace QV::Editor {

void ReadJsonConfig::ReadConfigFile() {
    if (inited)
        return;
    const std::string path = DeviceInfo::PersisitFullPath(ConfigFile);
    std::ifstream file(path);
    if (!file)
        throw std::system_error(errno, std::generic_category(), fmt::format("cannot open \"{}\"", path));
    std::string line;
    for (int number = 1; std::getline(file, line) && !line.empty(); ++number) {
        try {
            const nlohmann::json row = nlohmann::json::parse(line);
            // Both members are read before cfg changes, so a line where one is missing or not a
            // string is skipped whole.
            InstructionText instruction{row.at("ID").get<std::string>(), row.at("text").get<std::string>()};
            cfg[instruction.ID] = std::move(instruction);
        } catch (const nlohmann::json::exception& error) {
            engine::log::error("\"{}\" line {}: {}", path, number, error.what());
        }
    }
    // Set last, so a failed open leaves it false and the next call tries again.
    inited = true;
}

std::string ReadJsonConfig::getInstruction(const std::string& key) const {
    const auto found = cfg.find(key);
    return found == cfg.end() ? std::string{} : found->second.text;
}

} // namespace QV::Editor
