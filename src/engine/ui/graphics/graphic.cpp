/*
 * Adds a graphic's colour and pointer flag to the widget's described fields.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/assets/fields.h"

namespace engine {

void Graphic::describe(Fields& fields) {
    Widget::describe(fields);
    fields("color", color)("raycastTarget", raycastTarget);
}

} // namespace engine
