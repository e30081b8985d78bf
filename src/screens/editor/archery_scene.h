#pragma once

#include "engine/scene/component.h"

#include <string>

namespace QV::Protobuf {
struct ProConfig;
}

namespace QV::Editor {

/// The base of the level editor's inspectors: a component that holds one configuration row and shows its
/// values as fields that a designer edits. The inspectors only hold and change rows; nothing is saved.
class ArcheryScene : public engine::Component {
public:
    /// The row's number. The base has no row, and throws.
    virtual int getID() const;
    virtual void setID(int id);
    /// The row held, or null when none is. The base throws.
    virtual const QV::Protobuf::ProConfig* getProCfg() const;
    /// Takes a copy of `cfg` when it is the inspector's kind of row, and ignores it otherwise. The base
    /// throws.
    virtual void setProCfg(const QV::Protobuf::ProConfig& cfg);

    /// The designers' instruction for this kind of inspector, keyed by its class name ("Challenge").
    std::string InstructionInspector() const;
};

} // namespace QV::Editor
