/*
 * Stores the name and view a mediator is made with.
 */
#include "engine/mvc/mediator.h"

namespace engine::mvc {

Mediator::Mediator(std::string name, Ref<Node> view)
    : registeredName(std::move(name)), screen(std::move(view)) {}

} // namespace engine::mvc
