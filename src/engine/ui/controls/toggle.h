#pragma once

#include "engine/assets/bound_action.h"
#include "engine/core/event.h"
#include "engine/ui/controls/selectable.h"

namespace engine {

/// A switch that each click turns over.
class Toggle final : public Selectable {
public:
    void describe(Fields& fields) override;
    void clicked() override { setOn(!on); }

    bool isOn() const { return on; }
    /// Tells the listeners when this changes it.
    void setOn(bool value);

    Event<bool> onValueChanged;

private:
    void awake() override;
    void showState();

    bool on = false;
    Ref<Node> shownWhenOn;
    Ref<Node> shownWhenOff;
    std::vector<BoundAction> boundChanges;
};

} // namespace engine
