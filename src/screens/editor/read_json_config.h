#pragma once

#include "framework/lifetime/singleton.h"

#include <map>
#include <string>

namespace QV::Editor {

/// One instruction for the level designers: a text under a key.
struct InstructionText {
    std::string ID;
    std::string text;
};

/// The instruction texts that the level editor's inspectors show, read from a JSON-lines file in the
/// writable folder. Each line is one object, `{"ID": "Challenge", "text": "..."}`; the file ends at its end
/// or at its first empty line.
class ReadJsonConfig final : public Singleton<ReadJsonConfig> {
public:
    /// The file, from the writable folder.
    static constexpr const char* ConfigFile = "Assets/ThirdParty/SceneMaker/String.cfg";

    static ReadJsonConfig& getInstance() { return Instance(); }

    /// Reads the file the first time only. A later line with the same ID replaces the earlier one; a line
    /// that does not parse is logged, naming the file and the line, and skipped. Throws, naming the file,
    /// when it cannot be opened.
    void ReadConfigFile();
    /// The text under `key`; empty when there is none.
    std::string getInstruction(const std::string& key) const;

    bool isInited() const { return inited; }

private:
    friend Singleton;
    ReadJsonConfig() = default;

    std::map<std::string, InstructionText> cfg;
    bool inited = false;
};

} // namespace QV::Editor
