#pragma once

#include "engine/ui/event_system.h"
#include "screens/scroll/scrollable_area_controller.h"

#include <functional>
#include <vector>

/// A horizontal recycling list that turns a page at a time: a drag turns at least one page once it is long
/// enough, and the list then eases onto the page.
class PageView final : public ScrollableAreaController, public engine::DragHandler {
public:
    void describe(engine::Fields& fields) override;

    /// Builds the list for `list` and measures where each page lies.
    void InitializeWithData(std::vector<std::any> list) override;
    /// Eases onto the page; an index out of range does nothing.
    void PageTo(int index);
    /// Jumps onto the page at once.
    void SetPage(int index);
    /// Only makes the page current.
    void SetPageIndex(int index);

    void onBeginDrag(const engine::PointerEvent& event) override;
    void onEndDrag(const engine::PointerEvent& event) override;

    int CurrentPageIndex() const { return currentPageIndex; }
    const std::vector<float>& pagePositions() const { return posList; }
    bool snapping() const { return !stopMove; }

    /// Told the new page's index.
    std::function<void(int)> OnPageChanged;

private:
    void update() override;
    void initialPosList();
    void snapStep();
    bool inRange(int index) const { return index >= 0 && index < static_cast<int>(posList.size()); }
    void makeCurrent(int index);
    float position() const;

    float targethorizontal = 0;
    bool isDrag = false;
    /// The normalized horizontal position of each page.
    std::vector<float> posList;
    int currentPageIndex = 0;
    bool stopMove = true;
    /// The snap's speed: it ends after 1 / `smooting` seconds.
    float smooting = 4;
    /// The share of a page that a short drag may fall short of and still turn one.
    float sensitivity = 0;
    float startTime = 0;
    float startDragHorizontal = 0;
};
