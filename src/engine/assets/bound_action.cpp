/*
 * Reads a call from content and carries it out by finding the named action anew each time. `read`
 * fills the record and checks its form, the call operators resolve the node and pass the argument,
 * and `callOn` searches that node's components. Whether the action exists is thus known only when
 * the call is made.
 */
#include "engine/assets/bound_action.h"

#include "engine/assets/fields.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

void BoundAction::describe(Fields& fields) {
    fields("node", node)("call", call)("argument", argument);
}

void BoundAction::read(const FieldReader& reader) {
    node = reader.where().node;
    call.clear();
    argument.clear();
    // The argument is kept as text whatever its form: true becomes "true" and 2.5 becomes "2.5".
    for (const auto& [name, value] : reader.members()) {
        if (name == "node")
            node = value.isNull() ? nullptr : &value.node();
        else if (name == "call")
            call = value.text();
        else if (name == "argument")
            argument = value.isText()   ? value.text()
                       : value.isBool() ? (value.boolean() ? "true" : "false")
                                        : fmt::format("{}", value.number());
        else
            value.fail("a call has only \"node\", \"call\" and \"argument\"");
    }
    // A record without "call" fails here too, since the text was cleared above.
    if (call.find('.') == std::string::npos)
        reader.fail(fmt::format("the call \"{}\" should be written \"Component.action\"", call));
}

void BoundAction::operator()() const {
    if (Node* target = node.get())
        callOn(*target, argument);
}

void BoundAction::operator()(bool state) const {
    if (Node* target = node.get())
        callOn(*target, state ? "true" : "false");
}

void BoundAction::callOn(Node& target, const std::string& withArgument) const {
    const std::size_t dot = call.find('.');
    const std::string_view kind = std::string_view(call).substr(0, dot == std::string::npos ? 0 : dot);
    const std::string_view action = std::string_view(call).substr(dot == std::string::npos ? 0 : dot + 1);
    for (int index = 0; index < target.componentCount(); ++index) {
        Component& component = target.component(index);
        if (shortTypeName(typeid(component)) != kind)
            continue;
        Fields fields;
        component.describe(fields);
        // A component of the right type that lacks the action does not end the search; the first
        // that offers it takes the call alone.
        if (const auto function = fields.findAction(action)) {
            function(withArgument);
            return;
        }
    }
    throw std::runtime_error(fmt::format("nothing on the node \"{}\" offers \"{}\"", target.path(), call));
}

} // namespace engine
