#pragma once

#include "engine/math/color.h"

/// A field, as whatever is lit in it or blows across it sees it.
class IBaseField {
public:
    virtual ~IBaseField() = default;

    virtual void windTakeEffect(engine::Vec3 wind) = 0;
    /// The way the sunlight travels.
    virtual engine::Vec3 sunDirection() const = 0;
    virtual engine::Color shadowColor() const = 0;
    virtual engine::Color sunColor() const = 0;
};
