#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// What lies outside its rectangle, on its node or below, is neither drawn nor hit.
class RectMask final : public Widget {
public:
    void handDown(Inherited& inherited) const override;
};

} // namespace engine
