#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// Fades its node and all below it as one, can let the pointer through them, and can make the controls in it
/// deaf to touches.
class CanvasGroup final : public Widget {
public:
    void describe(Fields& fields) override;
    void handDown(Inherited& inherited) const override;

    /// Whether a control at or below a node is switched off by a group there.
    static bool allowsInteraction(const Node& node);

    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

} // namespace engine
