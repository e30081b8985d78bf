/*
 * Adds page snapping to the recycling list. Building the data records a normalized scroll position
 * for each page, and the end of a drag picks a page and hands it to `PageTo`. That sets a target,
 * which `update` approaches frame by frame until `stopMove` is set; a drag in progress suspends
 * the easing.
 */
#include "screens/scroll/page_view.h"

#include "engine/assets/fields.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

void PageView::describe(engine::Fields& fields) {
    ScrollableAreaController::describe(fields);
    fields("smooting", smooting)("sensitivity", sensitivity);
}

void PageView::InitializeWithData(std::vector<std::any> list) {
    // `Init` must come first because it finds the content and makes the cells. The positions come
    // last because they need the content's new width.
    Init();
    ScrollableAreaController::InitializeWithData(std::move(list));
    initialPosList();
}

void PageView::initialPosList() {
    // New data replaces the pages of the old.
    posList.clear();
    posList.push_back(0);
    const float contentWidth = GetContentSize().x;
    // Fills in the pages between the two ends. With 5 items of width 100 the content is 500 wide
    // and can travel 400, so pages 1 to 3 lie at 0.25, 0.5 and 0.75.
    for (int i = 1; i <= dataCount() - 2; ++i)
        posList.push_back(cellWidth * static_cast<float>(i) / (contentWidth - cellWidth));
    posList.push_back(1);
}

float PageView::position() const {
    return scrollView().horizontalNormalizedPosition();
}

void PageView::makeCurrent(int index) {
    if (index == currentPageIndex)
        return;
    currentPageIndex = index;
    if (OnPageChanged)
        OnPageChanged(index);
}

void PageView::PageTo(int index) {
    if (!inRange(index))
        return;
    makeCurrent(index);
    targethorizontal = posList[static_cast<std::size_t>(index)];
    isDrag = false;
    // The ease starts over from wherever the list is now.
    startTime = 0;
    stopMove = false;
}

void PageView::SetPage(int index) {
    if (!inRange(index))
        return;
    scrollView().setHorizontalNormalizedPosition(posList[static_cast<std::size_t>(index)]);
    makeCurrent(index);
}

void PageView::SetPageIndex(int index) {
    if (inRange(index))
        makeCurrent(index);
}

void PageView::update() {
    ScrollableAreaController::update();
    snapStep();
}

void PageView::snapStep() {
    if (isDrag || stopMove)
        return;
    startTime += engine::time::delta();
    const float t = startTime * smooting;
    const float now = position();
    // Each step covers a growing share of the distance that remains. With `smooting` at 4 the
    // share reaches 1 after a quarter of a second, which puts the list exactly on the target.
    scrollView().setHorizontalNormalizedPosition(now + std::clamp(t, 0.0f, 1.0f) * (targethorizontal - now));
    if (t >= 1)
        stopMove = true;
}

void PageView::onBeginDrag(const engine::PointerEvent&) {
    isDrag = true;
    startDragHorizontal = position();
}

void PageView::onEndDrag(const engine::PointerEvent&) {
    const int pages = (dataCount() + columns() - 1) / columns();
    // Turns the scrolled share into pages: with 5 pages, a move of 0.5 is 2.5 pages and turns 2.
    const float pagesDragged = (position() - startDragHorizontal) * static_cast<float>(pages);
    int turn = static_cast<int>(std::trunc(pagesDragged));
    if (turn == 0) {
        // A short drag still turns one page when it falls short of a whole one by less than the sensitivity.
        turn = static_cast<int>(std::floor(std::abs(pagesDragged) + sensitivity));
        if (pagesDragged <= 0)
            turn = -turn;
    }
    // A turn of 0 still goes through `PageTo`, which eases the list back onto the current page.
    PageTo(std::clamp(currentPageIndex + turn, 0, std::max(pages - 1, 0)));
}
