#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/polygon_collider_2d.h"

/// An image that is hit only within the polygon collider of its node.
class CustomerImage final : public engine::Image {
public:
    bool isHitAt(engine::Vec3 worldPoint) const override {
        return polyCollider && polyCollider->overlapsPoint(worldPoint);
    }

private:
    void awake() override {
        Image::awake();
        polyCollider = node().get<engine::PolygonCollider2D>();
    }

    engine::Ref<engine::PolygonCollider2D> polyCollider;
};
