/*
 * Shows a long list with a small set of cells that are reused while scrolling. `Init` measures the
 * viewport, fits the cell size and fills the pool; it must run before `InitializeWithData`, which
 * sizes the content and lays out the first rows. From then on `update` derives the first visible
 * row from the content's position and moves one row of cells from one end to the other for each
 * row passed. Cells wait in `localCellsPool` or are laid out in `cellsInUse`, whose front holds
 * the lowest rows.
 */
#include "screens/scroll/scrollable_area_controller.h"

#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "screens/scroll/scrollable_cell.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
/// The row that holds item `index`. Integer division truncates toward zero and the remainder keeps the
/// sign, which matters only for the hidden spare cells before row 0.
struct GridSpot {
    int row;
    int column;
};
// With 3 columns, item 7 is in row 2, column 1, while item -1 gives row 0, column -1.
GridSpot spotOf(int index, int columns) {
    return {index / columns, index % columns};
}
} // namespace

void ScrollableAreaController::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("cellPrefab", cellPrefab)("NUMBER_OF_COLUMNS", NUMBER_OF_COLUMNS)("Reverse", Reverse)(
        "canvasRec", canvasRec)("cellWidth", cellWidth)("cellHeight", cellHeight)("cellOffset", cellOffset)(
        "adapationType", adapationType);
}

// Valid only after `Init` has found the scroll view.
engine::ScrollView& ScrollableAreaController::scrollView() const {
    return *rect;
}

bool ScrollableAreaController::horizontal() const {
    return rect && rect->horizontal;
}

void ScrollableAreaController::Init() {
    canvasScaler = canvasRec ? canvasRec->node().get<engine::CanvasScaler>() : nullptr;
    rect = node().get<engine::ScrollView>();
    if (!rect)
        throw std::runtime_error("ScrollableAreaController on " + node().path() + " needs a ScrollView");
    content = rect->content;
    const engine::Vec2 viewport = rect->viewport().rect().size();
    // A rebuild measures with the designed sizes and fits the cells only once, so nothing grows twice.
    if (!designedCell)
        designedCell = engine::Vec2{cellWidth, cellHeight};
    // Rounded up so that a partly visible row counts: a viewport of 500 with cells of 120 needs 5
    // rows.
    visibleCellsRowCount = static_cast<int>(horizontal() ? std::ceil(viewport.x / designedCell->x)
                                                         : std::ceil(viewport.y / designedCell->y));
    // `exchange` returns the old flag and sets it in one step, so the fit runs on the first call
    // only.
    if (!std::exchange(fitted, true))
        fitCells(viewport);
    // Must follow the fit, which may change the number of columns. The extra row covers the gap
    // when the first row is partly scrolled out.
    visibleCellsTotalCount = NUMBER_OF_COLUMNS * (visibleCellsRowCount + 1);
    contentPostion = content->node().localPosition();
    topUpPool();
    // Stays hidden until `InitializeWithData` has placed the cells.
    content->node().setActive(false);
}

void ScrollableAreaController::fitCells(engine::Vec2 viewport) {
    switch (adapationType) {
    case AdapationType::Scale: {
        const engine::Vec2 reference =
            canvasScaler ? canvasScaler->referenceResolution : engine::screen::size();
        const float sx = static_cast<float>(engine::screen::width()) / reference.x;
        const float sy = static_cast<float>(engine::screen::height()) / reference.y;
        // Only a screen relatively wider than the reference enlarges the cells. For 2400x1080
        // against 1920x1080, `sx` is 1.25 and `sy` is 1, so they grow by 1.25. Without a scaler
        // both ratios are 1 and nothing changes.
        if (sx > sy) {
            adaptationScale = sx / sy;
            cellWidth *= adaptationScale;
            cellHeight *= adaptationScale;
        }
        break;
    }
    case AdapationType::ModifyColumns: fitColumns(viewport); break;
    case AdapationType::Default: break;
    }
}

void ScrollableAreaController::fitColumns(engine::Vec2 viewport) {
    if (!horizontal()) {
        // At least one column remains even when a cell is wider than the viewport, which also
        // keeps the division below valid.
        NUMBER_OF_COLUMNS = std::max(1, static_cast<int>(std::floor(viewport.x / cellWidth)));
        const float width = viewport.x / static_cast<float>(NUMBER_OF_COLUMNS);
        // The cell's inner width stays and the margins take up the rest. A viewport of 1000 with
        // cells of 300 and an offset of 10 gives 3 columns of 333.3, and the offset becomes (333.3
        // - 280) / 2 = 26.7.
        cellOffset.x = (width - (cellWidth - 2 * cellOffset.x)) * 0.5f;
        cellWidth = width;
        return;
    }
    // Kept before the next line overwrites it, because `k` below compares the new count with the
    // old.
    const int oldColumns = NUMBER_OF_COLUMNS;
    NUMBER_OF_COLUMNS = std::max(1, static_cast<int>(std::floor(viewport.y / cellHeight)));
    const float e = viewport.y / static_cast<float>(NUMBER_OF_COLUMNS);
    if (Reverse) {
        cellOffset.y = (e - (cellHeight - 2 * cellOffset.y)) * 0.5f;
        cellHeight = e;
        return;
    }
    const float referenceHeight = canvasScaler ? canvasScaler->referenceResolution.y : viewport.y;
    const float k = viewport.y / (referenceHeight * static_cast<float>(NUMBER_OF_COLUMNS) /
                                  static_cast<float>(oldColumns));
    cellOffset.y = k * (e - (cellHeight - 2 * cellOffset.y)) * 0.5f;
    cellHeight = k * e;
}

void ScrollableAreaController::topUpPool() {
    if (!cellPrefab)
        throw std::runtime_error("ScrollableAreaController on " + node().path() + " has no cellPrefab");
    const engine::Node& original = cellPrefab->node();
    // Counting from the cells that already exist makes a repeated `Init` add just the shortfall.
    for (int made = cellCount(); made < visibleCellsTotalCount; ++made) {
        engine::Node& cell = engine::instantiate(original);
        cell.setLayer(node().layer());
        cell.setParent(&content->node(), engine::Keep::LocalPose);
        cell.setLocalScale(original.localScale() * adaptationScale);
        cell.setLocalPosition(original.localPosition());
        cell.setLocalRotation(original.localRotation());
        cell.setActive(false);
        localCellsPool.emplace_back(cell);
    }
}

void ScrollableAreaController::InitializeWithData(std::vector<std::any> list) {
    // The rest position is recorded only while no cell is laid out. On a rebuild the content may
    // be scrolled, and reading it then would shift every later row calculation.
    if (cellsInUse.empty()) {
        const engine::Vec3 at = content->node().localPosition();
        initpostion = horizontal() ? at.x : at.y;
    } else {
        // Moves all the laid-out cells back to the pool without copying, so the loop below can
        // hand them out again.
        localCellsPool.splice(localCellsPool.end(), cellsInUse);
    }
    // Both indexes restart at 0 to match the rows laid out below. If the content is still
    // scrolled, the next `update` walks from row 0 to the row it finds.
    previousInitialIndex = initialIndex = 0;
    content->node().setActive(true);
    allCellsData = std::move(list);
    hasData = true;
    setContentSize();
    // Must be set before the loop, since `place` measures each cell from it.
    firstCellPostion = FirstCellPosition();
    // The number of cells does not depend on the data: those past the end of a short list are
    // placed too and get an empty item.
    for (int i = 0; i < visibleCellsTotalCount && !localCellsPool.empty(); ++i) {
        engine::Node& cell = takeFromPool(true);
        place(cell, i);
        cell.setActive(true);
        fill(cell, i);
    }
}

// The pool must not be empty. `toBack` says which end of the laid-out rows the cell joins, and
// callers must choose the end that matches its row.
engine::Node& ScrollableAreaController::takeFromPool(bool toBack) {
    engine::Ref<engine::Node> cell = localCellsPool.front();
    localCellsPool.pop_front();
    if (toBack)
        cellsInUse.push_back(cell);
    else
        cellsInUse.push_front(cell);
    return *cell;
}

void ScrollableAreaController::place(engine::Node& cell, int index) const {
    const GridSpot spot = spotOf(index, NUMBER_OF_COLUMNS);
    const engine::Vec3 first = firstCellPostion;
    // In a horizontal list rows run along x and columns go down. Item 7 of 3 columns lies two
    // widths to the right and one height down.
    if (horizontal()) {
        cell.setLocalPosition({first.x + cellWidth * static_cast<float>(spot.row),
                               first.y - cellHeight * static_cast<float>(spot.column), first.z});
        return;
    }
    const float down = cellHeight * static_cast<float>(spot.row);
    cell.setLocalPosition({first.x + cellWidth * static_cast<float>(spot.column),
                           Reverse ? first.y + down : first.y - down, first.z});
}

void ScrollableAreaController::fill(engine::Node& cell, int index) {
    ScrollableCell* shown = cell.get<ScrollableCell>();
    if (!shown)
        return;
    // An index outside the data gives an empty `any`, so a cell must cope with having no item.
    std::any item =
        index >= 0 && index < dataCount() ? allCellsData[static_cast<std::size_t>(index)] : std::any{};
    shown->Init(*this, std::move(item), index, 0, 0, nullptr);
    shown->ConfigureCellData();
}

void ScrollableAreaController::update() {
    if (!hasData)
        return;
    // The old row must be saved before it is recalculated, because the difference between the two
    // decides how many rows move.
    previousInitialIndex = initialIndex;
    CalculateCurrentIndex();
    InternalCellsUpdate();
}

void ScrollableAreaController::CalculateCurrentIndex() {
    const engine::Vec3 at = content->node().localPosition();
    int row = 0;
    if (horizontal()) {
        // Scrolling ahead moves the content to negative x, hence the sign change. With cells of
        // 100, a shift of -250 gives row 2.
        row = -static_cast<int>(std::trunc((at.x - initpostion) / cellWidth));
    } else {
        const float t = (at.y - initpostion) / cellHeight;
        row = Reverse ? -static_cast<int>(std::trunc(t)) : static_cast<int>(std::floor(t));
    }
    const int rows = (dataCount() + NUMBER_OF_COLUMNS - 1) / NUMBER_OF_COLUMNS;
    const int lastFirstRow = rows - visibleCellsRowCount;
    // Keeps the first row at most one below `lastFirstRow`: 10 rows with 4 visible allow up to 5.
    // A short list ends up negative: 3 rows with 4 visible give -2, which moves the two spare rows
    // of cells in front of row 0 and leaves the three filled rows in place.
    if (row < 0 || row >= lastFirstRow)
        row = std::max(row, 0) < lastFirstRow ? std::max(row, 0) : lastFirstRow - 1;
    initialIndex = row;
}

void ScrollableAreaController::InternalCellsUpdate() {
    if (initialIndex == previousInitialIndex)
        return;
    const bool forward = previousInitialIndex < initialIndex;
    const int steps = std::abs(initialIndex - previousInitialIndex);
    // Goes row by row even after a fast scroll, so that the laid-out rows stay consecutive.
    for (int k = 1; k <= steps; ++k)
        UpdateContent(forward ? previousInitialIndex + k : previousInitialIndex - k, forward);
}

void ScrollableAreaController::UpdateContent(int row, bool forward) {
    // Going forward, the new row is the one after the last laid out. With 3 columns and 15 cells,
    // reaching row 1 fills items 15 to 17. Going back, it is the new first row itself.
    const int first =
        forward ? visibleCellsTotalCount + NUMBER_OF_COLUMNS * (row - 1) : NUMBER_OF_COLUMNS * row;
    for (int j = 0; j < NUMBER_OF_COLUMNS && !cellsInUse.empty(); ++j) {
        // The row that scrolled out gives up its cells at one end of the list and the new row
        // takes cells at the other, so the number in use stays the same.
        if (forward) {
            localCellsPool.push_back(cellsInUse.front());
            cellsInUse.pop_front();
        } else {
            localCellsPool.push_front(cellsInUse.back());
            cellsInUse.pop_back();
        }
        engine::Node& cell = takeFromPool(forward);
        place(cell, first + j);
        fill(cell, first + j);
    }
}

void ScrollableAreaController::moveNext(bool right) {
    const int rows = (dataCount() + NUMBER_OF_COLUMNS - 1) / NUMBER_OF_COLUMNS;
    // The upper bound is the same last row that `CalculateCurrentIndex` allows.
    initialIndex =
        right ? std::min(initialIndex + 1, rows - visibleCellsRowCount - 1) : std::max(initialIndex - 1, 0);
}

void ScrollableAreaController::setContentSize() {
    // Rounds up, so 7 items in 3 columns take 3 rows. Only the size along the scroll direction is
    // changed below.
    const int rows = (dataCount() + NUMBER_OF_COLUMNS - 1) / NUMBER_OF_COLUMNS;
    engine::Vec2 size = content->sizeDelta();
    if (horizontal())
        size.x = cellWidth * static_cast<float>(rows);
    else
        size.y = cellHeight * static_cast<float>(rows);
    content->setSizeDelta(size);
}

void ScrollableAreaController::SetContentSize(float x, float y) {
    content->setSizeDelta({x, y});
}

engine::Vec2 ScrollableAreaController::GetContentSize() const {
    return content->sizeDelta();
}

// The third coordinate is ignored, as an anchored position has only two.
void ScrollableAreaController::setContentAnchoredPosition(float x, float y, float) {
    content->setAnchoredPosition({x, y});
}

engine::Vec3 ScrollableAreaController::getContentAnchoredPosition() const {
    // Before `Init` the list has no content yet, and a screen that asks sees it at rest.
    return content ? engine::Vec3(content->anchoredPosition(), 0) : engine::Vec3();
}

void ScrollableAreaController::setContentLocalPostion(float x, float y, float z) {
    content->node().setLocalPosition({x, y, z});
}

// Unlike the anchored getter, this needs the content that `Init` finds.
engine::Vec3 ScrollableAreaController::getContentLocalPostion() const {
    return content->node().localPosition();
}
