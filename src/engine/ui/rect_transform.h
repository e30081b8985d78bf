#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/node.h"

#include <optional>

namespace engine {

class FieldReader;

/// Two points of a parent's rectangle, as shares of it from its bottom left. Where they differ, the child
/// stretches with the parent.
struct Anchors {
    Vec2 min{0.5f};
    Vec2 max{0.5f};

    /// A name such as "TopLeft" or "Fill", one point, or both corners as four numbers.
    void read(const FieldReader& reader);
};

/// Gives its node a rectangle that keeps its place within the parent's.
///
/// The node stands at the pivot. Moving the node changes the anchored position, and the other way round.
class RectTransform final : public Component {
public:
    void describe(Fields& fields) override;
    void beforeSave() override;
    void afterLoad() override;
    void afterAnimated() override;

    /// In the node's own space.
    const Rect& rect() const { return area; }

    const Anchors& anchors() const { return anchoring; }
    void setAnchors(Anchors value);

    /// As a share of the rectangle from its bottom left.
    Vec2 pivot() const { return pivotShare; }

    /// From the anchors to the pivot.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 value);

    /// How much larger it is than the space between its anchors: its size, when they are one point.
    Vec2 sizeDelta() const { return extraSize; }
    void setSizeDelta(Vec2 value);

    /// From the lower left anchor to the lower left corner. Setting it leaves the opposite corner alone.
    Vec2 offsetMin() const { return anchoredPosition() - extraSize * pivotShare; }
    void setOffsetMin(Vec2 value) { setOffsets(value, offsetMax()); }
    /// The same for the upper right.
    Vec2 offsetMax() const { return offsetMin() + extraSize; }
    void setOffsetMax(Vec2 value) { setOffsets(offsetMin(), value); }

    /// Sets the rectangle's own size, whatever the anchors.
    void setSize(Vec2 size) { setSizeDelta(extraSize + size - area.size()); }

private:
    void awake() override { followParent(); }
    void onParentChanged() override;

    void setOffsets(Vec2 min, Vec2 max);
    Rect parentRect() const;
    Vec2 anchorPoint(const Rect& parent) const;
    bool nodeHasMoved() const;
    void followParent();
    void place();

    Anchors anchoring;
    Vec2 pivotShare{0.5f};
    Vec2 offset;
    Vec2 extraSize;

    /// What `place` last worked from and where it put the node, so that a change to either shows.
    struct Placement {
        Vec2 anchor;
        Vec2 offset;
        Vec2 position;
    };
    std::optional<Placement> placed;
    Rect area;
};

} // namespace engine
