#pragma once

#include "engine/assets/bound_action.h"
#include "engine/core/event.h"
#include "engine/ui/controls/selectable.h"

namespace engine {

/// Clicks when a finger goes down on it and is lifted on it.
class Button final : public Selectable {
public:
    void describe(Fields& fields) override;

    /// Makes the calls that its template binds, then those of `onClick`.
    void clicked() override;

    Event<> onClick;

private:
    std::vector<BoundAction> boundClicks;
};

} // namespace engine
