#pragma once

#include "engine/core/event.h"
#include "engine/ui/controls/selectable.h"

namespace engine {

class Text;

/// One line that the player types into, from a click until Enter or a touch elsewhere.
class InputField final : public Selectable {
public:
    void describe(Fields& fields) override;
    void clicked() override { editing = true; }
    void deselected() override { endEdit(); }

    const std::string& text() const { return typed; }
    void setText(std::string value);

    Event<const std::string&> onEndEdit;

private:
    void update() override;
    void takeKeys();
    void endEdit();
    void show();

    std::string typed;
    Ref<Text> label;
    Ref<Node> placeholder;
    bool editing = false;
};

} // namespace engine
