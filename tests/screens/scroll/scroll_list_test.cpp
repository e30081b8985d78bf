/*
 * Checks the recycling list and the pager built on it. A stage is built from JSON with a hidden
 * cell as the prefab and a scroll view as the viewport; a test then hands over numbered items,
 * moves the content and compares which items the pooled cells hold and where they lie. The pager
 * tests drag or ask for a page and follow the current page, the snapping and the page changes
 * reported.
 */
#include "app/components.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "screens/scroll/page_view.h"
#include "screens/scroll/scrollable_cell.h"
#include "support/stage.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// A cell that counts how often it was filled.
class CountingCell final : public ScrollableCell {
public:
    void ConfigureCellData() override { ++configured; }
    int configured = 0;
};

class ScrollListTest : public support::Stage {
protected:
    // The names must be registered before a test builds its stage, as the JSON refers to the
    // components by name.
    ScrollListTest() {
        registerGameComponents();
        registerComponents<CountingCell>();
    }

    /// A viewport of 300 x 500 with cells of 300 x 100 (five rows in view), or a horizontal one of 500 x 300
    /// with pages of 500 x 300.
    template <class List = ScrollableAreaController>
    List& list(bool horizontal = false, std::string_view extra = "") {
        const char* kind = std::is_same_v<List, PageView> ? "PageView" : "ScrollableAreaController";
        Node& root =
            build(fmt::format(R"({{"name": "List", "layer": "UI",
            "components": {{"RectTransform": {{}}, "Canvas": {{}}, "CanvasScaler": {{}}}},
            "children": [
              {{"name": "cell", "active": false, "components": {{"RectTransform": {{"sizeDelta": [100, 100]}},
                "CountingCell": {{}}}}}},
              {{"name": "view", "components": {{"RectTransform": {{"sizeDelta": [{0}, {1}]}},
                "ScrollView": {{"content": "content", "horizontal": {2}, "vertical": {3}}},
                "{4}": {{"cellPrefab": "../cell", "canvasRec": "..", "cellWidth": {5}, "cellHeight": {6} {7}}}}},
                "children": [{{"name": "content", "components": {{"RectTransform": {{"anchors": "TopLeft",
                  "pivot": [0, 1], "sizeDelta": [{0}, {1}]}}}}}}]}}]}})",
                              horizontal ? 500 : 300, horizontal ? 300 : 500, horizontal, !horizontal, kind,
                              horizontal ? 500 : 300, horizontal ? 300 : 100, extra));
        return *root.find("view")->get<List>();
    }

    // Each item is its own index, so a cell's data and its index can be compared directly.
    static std::vector<std::any> items(int count) {
        std::vector<std::any> all;
        all.reserve(count);
        for (int i = 0; i < count; ++i)
            all.emplace_back(i);
        return all;
    }

    /// The data index of each cell in use, in order, and whether it shows.
    static std::vector<std::pair<int, bool>> shown(const ScrollableAreaController& controller) {
        std::vector<std::pair<int, bool>> cells;
        for (const Ref<Node>& cell : controller.usedCells())
            cells.emplace_back(cell->get<ScrollableCell>()->DataIndex(), cell->isActiveSelf());
        return cells;
    }

    // A positive y moves the content up and brings later rows into view.
    static void scrollBy(ScrollableAreaController& controller, Vec3 by) {
        controller.setContentLocalPostion(controller.getContentLocalPostion().x + by.x,
                                          controller.getContentLocalPostion().y + by.y,
                                          controller.getContentLocalPostion().z + by.z);
    }
};

TEST_F(ScrollListTest, ALongVerticalListRecyclesAFixedSetOfCellsBothWays) {
    auto& controller = list();
    controller.Init();
    controller.InitializeWithData(items(300));
    // Five rows fill the 500 high view and one more covers the row that is partly scrolled in. The
    // content is as high as all 300 rows of 100.
    EXPECT_EQ(controller.cellCount(), 6);
    EXPECT_EQ(controller.GetContentSize().y, 30000);

    scrollBy(controller, {0, 250, 0});
    runFrames();
    // 250 / 100 gives row 2 as the first, and the six cells hold 2 to 7. Row 2 keeps its place in
    // the content at -200; only the content moves.
    EXPECT_EQ(controller.firstRow(), 2);
    EXPECT_EQ(shown(controller), (std::vector<std::pair<int, bool>>{
                                     {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}}));
    EXPECT_EQ(controller.usedCells().front()->localPosition().y, -200);
    EXPECT_EQ(controller.usedCells().front()->get<ScrollableCell>()->DataObject().type(), typeid(int));

    // The content now stands at 250 + 29000 = 29250, so row 292 is first and the last cell holds
    // 297.
    scrollBy(controller, {0, 100 * 290.0f, 0});
    runFrames();
    EXPECT_EQ(controller.firstRow(), 292);
    EXPECT_EQ(shown(controller).back(), (std::pair{297, true}));
    scrollBy(controller, {0, 100 * 10.0f, 0});
    runFrames();
    // 30250 lies beyond the end of the content. The first row is held at 300 - 6 = 294, so that
    // the six cells still have rows 294 to 299 to show.
    EXPECT_EQ(controller.firstRow(), 294) << "the last rows stay in cells";
    EXPECT_EQ(shown(controller).back(), (std::pair{299, true}));

    // This lands at -19750, far before the start, and the first row must be held at 0.
    scrollBy(controller, {0, -100 * 500.0f, 0});
    runFrames();
    EXPECT_EQ(controller.firstRow(), 0);
    EXPECT_EQ(shown(controller).front(), (std::pair{0, true}));
    EXPECT_EQ(controller.cellCount(), 6);
}

TEST_F(ScrollListTest, AListShorterThanTheViewShowsEveryRowAndHidesTheSpareCells) {
    auto& controller = list();
    controller.Init();
    controller.InitializeWithData(items(3));
    runFrames();
    const auto before = shown(controller);
    std::vector<std::pair<int, bool>> rows;
    // The pool still has spare cells for a list this short; they are in use but inactive, so only
    // the visible ones are compared.
    for (const auto& [index, visible] : before)
        if (visible)
            rows.push_back({index, visible});
    EXPECT_EQ(rows, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}}));
    EXPECT_EQ(std::ranges::count_if(before, [](const auto& cell) { return cell.second; }), 3);

    // A scroll of one and a half rows must not hide a row or wake a spare cell.
    scrollBy(controller, {0, 150, 0});
    runFrames();
    EXPECT_EQ(std::ranges::count_if(shown(controller), [](const auto& cell) { return cell.second; }), 3);
}

TEST_F(ScrollListTest, RebuildingKeepsThePoolAtOneViewAndRestartsAtTheFirstRow) {
    auto& controller = list();
    controller.Init();
    controller.InitializeWithData(items(40));
    scrollBy(controller, {0, 450, 0});
    runFrames();

    // Building again on a scrolled list must reuse or replace the old cells; if they were kept
    // beside the new ones there would be 12 and not 6.
    controller.Init();
    controller.InitializeWithData(items(20));
    runFrames();
    EXPECT_EQ(controller.cellCount(), 6);
    EXPECT_EQ(controller.usedCells().size(), 6u);
    EXPECT_EQ(controller.GetContentSize().y, 2000);
}

TEST_F(ScrollListTest, AGridPlacesItemsByColumnAndRow) {
    auto& controller = list(false, R"(, "NUMBER_OF_COLUMNS": 3, "cellOffset": [10, -5])");
    controller.Init();
    controller.InitializeWithData(items(10));
    // Six rows of three columns make 18 cells, more than the 10 items need.
    EXPECT_EQ(controller.cellCount(), 18);
    const auto& used = controller.usedCells();
    const Node& fifth = **std::next(used.begin(), 4);
    EXPECT_EQ(fifth.get<ScrollableCell>()->DataIndex(), 4);
    // Item 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1, so it lies one cell of 300 to the right
    // and one of 100 down, both counted from the offset.
    EXPECT_EQ(fifth.localPosition(), (Vec3{10 + 300, -5 - 100, 0}));
    // Ten items in three columns take four rows; the offset does not add to the height.
    EXPECT_EQ(controller.GetContentSize().y, 400);
}

TEST_F(ScrollListTest, ScaleFittingEnlargesCellsOnlyOnAScreenWiderThanTheReference) {
    // The scale is the width's share of 1080 over the height's share of 1920, but never below 1.
    // 768 x 1024 gives 0.711 / 0.533 = 1.333, so a cell of 100 becomes 133.3 high; 450 x 1050
    // would give 0.76 and stays at 1.
    for (const auto& [window, scale] : {std::pair{IVec2{540, 960}, 1.0f},
                                        {IVec2{450, 1050}, 1.0f},
                                        {IVec2{768, 1024}, (768.0f / 1080) / (1024.0f / 1920)}}) {
        host.device.windowSize = window;
        runFrames();
        auto& controller = list(false, R"(, "adapationType": "Scale", "cellOffset": [10, 20])");
        controller.Init();
        EXPECT_FLOAT_EQ(controller.scaleOfCells(), scale) << window.x;
        EXPECT_FLOAT_EQ(controller.heightOfCell(), 100 * scale) << window.x;
        EXPECT_FLOAT_EQ(controller.FirstCellPosition().y, 20 * scale) << window.x;
        // The second fit must start from the original size again; scaling the scaled height would
        // give 177.8 at 768 x 1024.
        controller.Init();
        EXPECT_FLOAT_EQ(controller.heightOfCell(), 100 * scale) << "a rebuild fits again";
    }
}

class PagerTest : public ScrollListTest {
protected:
    PageView& pager(int pages, float sensitivity) {
        PageView& view = list<PageView>(true, fmt::format(R"(, "sensitivity": {})", sensitivity));
        // Set before the data goes in, so a change reported while the pages are built would be
        // recorded too.
        view.OnPageChanged = [this](int page) { changes.push_back(page); };
        view.InitializeWithData(items(pages));
        return view;
    }

    /// Drags by `pages` pages from page `from`.
    void drag(PageView& view, float pages, int from) {
        // Starting from the page's own position makes the distance exact. One page counts as a
        // fifth here, which suits the five pages used with it: 0.3 pages move the normalised
        // position by 0.06.
        view.SetPage(from);
        auto& scroll = *view.node().get<ScrollView>();
        const float start = view.pagePositions()[static_cast<std::size_t>(from)];
        view.onBeginDrag({});
        scroll.setHorizontalNormalizedPosition(start + pages / 5.0f);
        view.onEndDrag({});
    }

    std::vector<int> changes;
};

TEST_F(PagerTest, ADragTurnsWholePagesAndAShortOneTurnsOneByTheSensitivity) {
    struct Case {
        float pages;
        float sensitivity;
        int from;
        int expected;
    };
    // From page 2 at 0.5, a drag of 0.3 ends at 0.56, still nearest to page 2, so only the
    // sensitivity of 0.8 turns it. From page 1 at 0.25, 2.6 pages end at 0.77, next to page 3 at
    // 0.75. The last two cases pull outward at the ends and must stay there.
    for (const Case& drag_case : {Case{0.3f, 0.8f, 2, 3},
                                  {0.3f, 0.5f, 2, 2},
                                  {-0.3f, 0.8f, 2, 1},
                                  {2.6f, 0.5f, 1, 3},
                                  {-2.6f, 0.5f, 3, 1},
                                  {0.9f, 0.5f, 4, 4},
                                  {-0.9f, 0.5f, 0, 0}}) {
        PageView& view = pager(5, drag_case.sensitivity);
        drag(view, drag_case.pages, drag_case.from);
        EXPECT_EQ(view.CurrentPageIndex(), drag_case.expected)
            << drag_case.pages << " pages from " << drag_case.from << ", sensitivity "
            << drag_case.sensitivity;
    }
}

TEST_F(PagerTest, PageToEasesOntoThePageInAQuarterSecondAndIgnoresPagesOutOfRange) {
    PageView& view = pager(5, 0.5f);
    EXPECT_EQ(view.pagePositions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    // One below the first page and one past the last: neither may start a movement or report a
    // change.
    view.PageTo(-1);
    view.PageTo(5);
    EXPECT_FALSE(view.snapping());
    EXPECT_TRUE(changes.empty());

    view.PageTo(3);
    // The new page is reported at once, before the view has moved there.
    EXPECT_EQ(changes, std::vector<int>{3});
    runSeconds(0.1f);
    EXPECT_TRUE(view.snapping());
    EXPECT_LT(view.node().get<ScrollView>()->horizontalNormalizedPosition(), 0.75f);
    // 0.3 seconds have passed in all, more than the quarter second the movement takes, so the view
    // must rest exactly on the page.
    runSeconds(0.2f);
    EXPECT_FALSE(view.snapping());
    EXPECT_FLOAT_EQ(view.node().get<ScrollView>()->horizontalNormalizedPosition(), 0.75f);
}

TEST_F(PagerTest, NewDataReplacesThePagePositions) {
    PageView& view = pager(5, 0.5f);
    view.InitializeWithData(items(3));
    // The positions divide the range from 0 to 1 evenly: three pages lie half the range apart,
    // where five lay a quarter apart.
    EXPECT_EQ(view.pagePositions(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(view.cellCount(), 2) << "one page in view and one spare";
    view.InitializeWithData(items(1));
    // A single page still gives two positions, so their number is not always the number of pages.
    EXPECT_EQ(view.pagePositions(), (std::vector<float>{0, 1}));
}

} // namespace
