#pragma once

#include "engine/scene/component.h"

/// The common shape of a screen that closes a match: it shows itself. No screen derives from it; each result
/// screen has its own static `Show`.
class GameResultView : public engine::Component {
public:
    virtual void Show() = 0;
};
