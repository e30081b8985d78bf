#include "screens/editor/archery_scene.h"

#include "screens/editor/read_json_config.h"

#include <stdexcept>

namespace QV::Editor {
namespace {

[[noreturn]] void notImplemented(const char* operation) {
    throw std::logic_error(std::string("ArcheryScene::") + operation + " is not implemented");
}

} // namespace

int ArcheryScene::getID() const {
    notImplemented("ID");
}

void ArcheryScene::setID(int) {
    notImplemented("ID");
}

const QV::Protobuf::ProConfig* ArcheryScene::getProCfg() const {
    notImplemented("proCfg");
}

void ArcheryScene::setProCfg(const QV::Protobuf::ProConfig&) {
    notImplemented("proCfg");
}

std::string ArcheryScene::InstructionInspector() const {
    // The class name without its namespaces is the key: "Challenge" for the challenge inspector.
    return ReadJsonConfig::getInstance().getInstruction(engine::shortTypeName(typeid(*this)));
}

} // namespace QV::Editor
