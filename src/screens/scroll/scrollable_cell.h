#pragma once

#include "engine/scene/component.h"

#include <any>

class ScrollableAreaController;

/// One cell of a recycling list: the list hands it a data item and its index each time it moves the cell to
/// a new row, and a subclass shows that item.
class ScrollableCell : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Keeps all six. With `deactivateIfNull` the cell shows exactly when it has data.
    virtual void Init(engine::Ref<ScrollableAreaController> controller, std::any data, int index,
                      float cellHeight, float cellWidth, engine::Ref<ScrollableCell> parentCell);
    /// Fills the cell from `dataObject`; a plain cell shows nothing of it.
    virtual void ConfigureCellData() {}

    void ConfigureCell() { ConfigureCellData(); }
    const std::any& DataObject() const { return dataObject; }
    void setDataObject(std::any value);
    int DataIndex() const { return dataIndex; }

protected:
    engine::Ref<ScrollableAreaController> controller;
    /// Empty for the spare cells before the first row or past the last item.
    std::any dataObject;
    int dataIndex = 0;
    float cellHeight = 0;
    float cellWidth = 0;
    bool deactivateIfNull = true;
    engine::Ref<ScrollableCell> parentCell;
};
