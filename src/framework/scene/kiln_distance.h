#pragma once

#include "engine/scene/component.h"

/// Marks a node; it has no behaviour.
class KilnDistance final : public engine::Component {};
