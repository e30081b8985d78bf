/*
 * Computes a node's rectangle and position from its parent's rectangle, its anchors, pivot, offset
 * and extra size. Setters first bring the offset up to date, then drop the last placement and
 * place the node again; a rectangle that changes passes this on to the children. While a placement
 * exists, the node's own position decides the offset, so moves made directly on the node are kept.
 * Without one, the stored offset decides.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/fields.h"

#include <fmt/format.h>

#include <map>

namespace engine {
namespace {

/// The anchors that content may name, as (min, max).
const std::map<std::string, Anchors, std::less<>>& namedAnchors() {
    static const std::map<std::string, Anchors, std::less<>> names{
        {"BottomLeft", {{0, 0}, {0, 0}}},
        {"Bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"BottomRight", {{1, 0}, {1, 0}}},
        {"Left", {{0, 0.5f}, {0, 0.5f}}},
        {"Center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"Right", {{1, 0.5f}, {1, 0.5f}}},
        {"TopLeft", {{0, 1}, {0, 1}}},
        {"Top", {{0.5f, 1}, {0.5f, 1}}},
        {"TopRight", {{1, 1}, {1, 1}}},
        // Stretched across the width, at one height.
        {"BottomStretch", {{0, 0}, {1, 0}}},
        {"MiddleStretch", {{0, 0.5f}, {1, 0.5f}}},
        {"TopStretch", {{0, 1}, {1, 1}}},
        // Stretched across the height, at one place across.
        {"LeftStretch", {{0, 0}, {0, 1}}},
        {"CenterStretch", {{0.5f, 0}, {0.5f, 1}}},
        {"RightStretch", {{1, 0}, {1, 1}}},
        {"Fill", {{0, 0}, {1, 1}}},
    };
    return names;
}

} // namespace

void Anchors::read(const FieldReader& reader) {
    if (reader.isText()) {
        const auto found = namedAnchors().find(reader.text());
        if (found == namedAnchors().end())
            reader.fail(fmt::format("\"{}\" names no anchors; try \"TopLeft\", \"Center\", \"TopStretch\" or "
                                    "\"Fill\"",
                                    reader.text()));
        *this = found->second;
        return;
    }
    const std::vector<FieldReader> numbers = reader.elements();
    if (numbers.size() != 2 && numbers.size() != 4)
        reader.fail("anchors are a name, one point [x, y], or both corners [minX, minY, maxX, maxY]");
    const auto at = [&](std::size_t index) { return static_cast<float>(numbers[index].number()); };
    min = {at(0), at(1)};
    // One point serves as both corners, so nothing stretches: [0.5, 1] equals "Top".
    max = numbers.size() == 4 ? Vec2{at(2), at(3)} : min;
}

void RectTransform::describe(Fields& fields) {
    fields("anchors", anchoring)("pivot", pivotShare)("anchoredPosition", offset)("sizeDelta", extraSize);
}

void RectTransform::beforeSave() {
    // `describe` saves `offset`, which lags behind when the node was moved directly.
    offset = anchoredPosition();
}

void RectTransform::afterLoad() {
    // The fields are the truth now, whatever the node's own position says.
    placed.reset();
    followParent();
}

void RectTransform::afterAnimated() {
    placed.reset();
    followParent();
}

void RectTransform::setAnchors(Anchors value) {
    // Must be read while `placed` still has the old anchor; after the reset, a move of the node
    // would be lost.
    offset = anchoredPosition();
    anchoring = value;
    placed.reset();
    followParent();
}

Vec2 RectTransform::anchoredPosition() const {
    // The node may have been moved since it was placed; its place is then the truth.
    return placed ? Vec2(node().localPosition()) - placed->anchor : offset;
}

void RectTransform::setAnchoredPosition(Vec2 value) {
    offset = value;
    placed.reset();
    followParent();
}

void RectTransform::setSizeDelta(Vec2 value) {
    offset = anchoredPosition();
    extraSize = value;
    placed.reset();
    followParent();
}

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    extraSize = max - min;
    // The pivot's distance from its anchor: offsets of 10 and -10 with a pivot of 0.5 give an
    // extra size of -20 and an offset of 10 - 10 = 0.
    offset = min + extraSize * pivotShare;
    placed.reset();
    followParent();
}

void RectTransform::onParentChanged() {
    // The node kept the pose it was given; what that is under the new parent becomes the anchored position.
    offset = Vec2(node().localPosition()) - anchorPoint(parentRect());
    // The old placement refers to the former parent's anchor; kept, it would make `followParent`
    // overwrite the offset just computed.
    placed.reset();
    followParent();
}

Rect RectTransform::parentRect() const {
    const Node* parent = node().parent();
    const RectTransform* outer = parent ? parent->get<RectTransform>() : nullptr;
    // Without a parent that has a rectangle, the anchors fall together at the origin and the size
    // is `extraSize` alone.
    return outer ? outer->rect() : Rect{};
}

Vec2 RectTransform::anchorPoint(const Rect& parent) const {
    const Vec2 share = anchoring.min + (anchoring.max - anchoring.min) * pivotShare;
    return parent.min + parent.size() * share;
}

bool RectTransform::nodeHasMoved() const {
    return placed && Vec2(node().localPosition()) != placed->position;
}

void RectTransform::followParent() {
    // Takes up any move of the node relative to the old anchor before `place` replaces that
    // anchor.
    offset = anchoredPosition();
    place();
}

void RectTransform::place() {
    const Rect parent = parentRect();
    // In a parent 200 wide, anchors from 0 to 1 and an extra size of -20 give a width of 180.
    const Vec2 size = parent.size() * (anchoring.max - anchoring.min) + extraSize;
    const Vec2 anchor = anchorPoint(parent);
    const Vec2 position = anchor + offset;
    const Vec3 local = node().localPosition();
    // Only x and y are governed here; the node keeps its z.
    if (Vec2(local) != position)
        node().setLocalPosition({position, local.z});
    placed = Placement{anchor, offset, position};

    const Rect newArea{-pivotShare * size, (Vec2(1) - pivotShare) * size};
    // Children depend on this rectangle, not on where the node stands, so a mere move ends here.
    if (newArea == area)
        return;
    // Stored before the loop, because the children read it through `parentRect`.
    area = newArea;
    for (Node* child : node().children())
        if (RectTransform* inner = child->get<RectTransform>())
            inner->followParent();
}

} // namespace engine
