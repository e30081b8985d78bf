#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class ArrowObject;

/// The mark that an arrow leaves where it strikes. It rides at the arrow's head and is never shown.
class ArrowScar final : public engine::Component {
public:
    /// Rides at the arrow's head, or at the arrow itself when it has none.
    void addParent(ArrowObject& arrow);
    /// Leaves the scar hidden: arrows mark nothing.
    void showScar(ArrowObject& arrow, engine::Vec3 normal);

protected:
    void start() override;
};
