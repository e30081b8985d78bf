#pragma once

#include "data/install/ab_version.h"
#include "engine/scene/component.h"

/// Gives an object its A/B group.
class ABGroup {
public:
    /// Null until the game has booted.
    static ABVersion* mGroup();
};

/// A component that knows its A/B group.
class ABGroupKiln : public engine::Component, public ABGroup {};
