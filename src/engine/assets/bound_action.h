#pragma once

#include "engine/scene/node.h"

namespace engine {

class FieldReader;
class Fields;

/// A call that content asks for: what a button's click or a clip's event does. It names an action that a
/// component offers in its `describe`: `{"node": "../..", "call": "ShootView.OnHandClick", "argument": "x"}`.
struct BoundAction {
    Ref<Node> node; ///< The template's own node when left out. A clip has none.
    std::string call;
    std::string argument;

    void describe(Fields& fields);
    void read(const FieldReader& reader);

    /// Does nothing when the node is gone.
    void operator()() const;
    /// The same with a toggle's new state as the argument.
    void operator()(bool state) const;
    /// Makes the call on another node. Throws when nothing there offers the action.
    void callOn(Node& target, const std::string& withArgument) const;
};

} // namespace engine
