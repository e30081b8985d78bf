/*
 * Holds the item and index that a recycling list hands to a cell, and leaves showing them to the
 * subclass's ConfigureCellData.
 */
#include "screens/scroll/scrollable_cell.h"

#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "screens/scroll/scrollable_area_controller.h"

void ScrollableCell::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("cellHeight", cellHeight)("cellWidth", cellWidth)("deactivateIfNull", deactivateIfNull);
}

void ScrollableCell::Init(engine::Ref<ScrollableAreaController> owner, std::any data, int index, float height,
                          float width, engine::Ref<ScrollableCell> parent) {
    controller = std::move(owner);
    dataObject = std::move(data);
    dataIndex = index;
    cellHeight = height;
    cellWidth = width;
    parentCell = std::move(parent);
    if (deactivateIfNull)
        node().setActive(dataObject.has_value());
}

void ScrollableCell::setDataObject(std::any value) {
    // ConfigureCellData reads dataObject, so the new item is stored first; unlike Init, this
    // leaves the node's active state as it was.
    dataObject = std::move(value);
    ConfigureCellData();
}
