#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <any>
#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace engine {
class CanvasScaler;
class RectTransform;
class ScrollView;
} // namespace engine

namespace QV::Protobuf {
struct ProChallengeData;
} // namespace QV::Protobuf
namespace QV::Data {
struct ProChallengeDataEx;
} // namespace QV::Data

class ScrollableCell;

/// A recycling list on a scroll view. It keeps as many cells as fill the viewport plus one spare row, and as
/// the content scrolls it moves the cells that leave one side to the side that enters and refills them with
/// the items of their new index. The level map and the recorded-match screen list with it.
class ScrollableAreaController : public engine::Component {
public:
    /// How the cells fit a screen of another shape than the canvas's reference.
    enum class AdapationType { Default, ModifyColumns, Scale };

    void describe(engine::Fields& fields) override;

    /// Measures the viewport, fits the cells to the screen and fills the pool. Called again it only makes the
    /// cells that the pool still lacks.
    void Init();
    /// Shows `list` from its first row, with the cells already made. Giving new data restarts at row 0.
    virtual void InitializeWithData(std::vector<std::any> list);

    /// Moves the first row shown one row on (at most to the last full view) or back (at least to row 0).
    void moveNext(bool right);

    /// The content's size follows the rows: its width for a horizontal list, its height for a vertical one.
    void setContentSize();
    void SetContentSize(float x, float y);
    engine::Vec2 GetContentSize() const;
    void setContentAnchoredPosition(float x, float y, float z);
    engine::Vec3 getContentAnchoredPosition() const;
    void setContentLocalPostion(float x, float y, float z);
    engine::Vec3 getContentLocalPostion() const;
    engine::Vec3 FirstCellPosition() const { return {cellOffset * adaptationScale, 0}; }
    bool horizontal() const;

    /// The cell that the list copies.
    ScrollableCell* cellTemplate() const { return cellPrefab.get(); }
    int columns() const { return NUMBER_OF_COLUMNS; }
    int rowsInView() const { return visibleCellsRowCount; }
    int cellCount() const { return static_cast<int>(localCellsPool.size() + cellsInUse.size()); }
    /// The cells showing data, in row order.
    const std::list<engine::Ref<engine::Node>>& usedCells() const { return cellsInUse; }
    int firstRow() const { return initialIndex; }
    float scaleOfCells() const { return adaptationScale; }
    float widthOfCell() const { return cellWidth; }
    float heightOfCell() const { return cellHeight; }
    engine::Vec2 offsetOfCells() const { return cellOffset; }

    /// What a level cell's button does with its level (the level map sets it).
    std::function<void(const QV::Protobuf::ProChallengeData&)> itemworker;
    /// The same for a recorded match.
    std::function<void(const QV::Data::ProChallengeDataEx&)> recworker;

protected:
    void update() override;

    engine::ScrollView& scrollView() const;
    int dataCount() const { return static_cast<int>(allCellsData.size()); }

    std::vector<std::any> allCellsData;
    float cellWidth = 30;
    float cellHeight = 25;

private:
    void fitCells(engine::Vec2 viewport);
    void fitColumns(engine::Vec2 viewport);
    void topUpPool();

    /// The first row in view, from the content's position, kept where every cell still holds a row.
    void CalculateCurrentIndex();
    void InternalCellsUpdate();
    void UpdateContent(int row, bool forward);
    void place(engine::Node& cell, int index) const;
    void fill(engine::Node& cell, int index);
    engine::Node& takeFromPool(bool toBack);

    engine::Ref<ScrollableCell> cellPrefab;
    int NUMBER_OF_COLUMNS = 1;
    bool Reverse = false;
    engine::Ref<engine::RectTransform> canvasRec;
    engine::Vec2 cellOffset;
    AdapationType adapationType = AdapationType::Default;
    engine::Ref<engine::RectTransform> content;
    int visibleCellsTotalCount = 0;
    int visibleCellsRowCount = 0;
    std::list<engine::Ref<engine::Node>> localCellsPool;
    std::list<engine::Ref<engine::Node>> cellsInUse;
    engine::Ref<engine::ScrollView> rect;
    int previousInitialIndex = 0;
    int initialIndex = 0;
    float initpostion = 0;
    engine::Vec3 contentPostion;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    float adaptationScale = 1;
    engine::Vec3 firstCellPostion;
    bool hasData = false;
    /// The cell size of the template, before any fitting.
    std::optional<engine::Vec2> designedCell;
    bool fitted = false;
};
