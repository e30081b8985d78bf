#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// Fades its node and all below it as one, and can let the pointer through them.
class CanvasGroup final : public Widget {
public:
    void describe(Fields& fields) override;
    void handDown(Inherited& inherited) const override;

    float alpha = 1;
    bool blocksRaycasts = true;
};

} // namespace engine
