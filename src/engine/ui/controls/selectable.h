#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// A control that a finger can press. It is hit through the graphic on its own node, and through those below
/// it that catch the pointer. It gives under the finger and dims while it is not interactable; both are
/// only drawn, so its node's scale and colours stay the game's own.
class Selectable : public Widget {
public:
    void describe(Fields& fields) override;
    void handDown(Inherited& inherited) const override;

    // What the event system tells it
    void setPressed(bool value) { pressed = value; }
    virtual void clicked() {}
    virtual void deselected() {}

    bool interactable = true;
    float pressedScale = 0.93f;
    Color disabledTint{0.6f, 0.6f, 0.6f, 1};

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    bool pressed = false;
    float give = 0; ///< From 0 at rest to 1 fully down.
};

} // namespace engine
