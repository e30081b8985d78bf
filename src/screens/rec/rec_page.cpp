/*
 * Fills one page with recording buttons from the rows in its data object. ConfigureCellData keeps
 * a pool of copies of the prefab, which it reuses on later calls, and setItem names, places,
 * labels and wires each one in use. A press looks up the controller's recworker at that moment, so
 * the worker may be set after the page is filled.
 */
#include "screens/rec/rec_page.h"

#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "screens/scroll/scrollable_area_controller.h"

#include <fmt/format.h>

using QV::Data::ProChallengeDataEx;

void RecPage::describe(engine::Fields& fields) {
    ScrollableCell::describe(fields);
    fields("ItemPrefab", ItemPrefab)("Content", Content)("NUMBER_OF_COLUMNS", NUMBER_OF_COLUMNS)(
        "NUMBER_OF_ROWS", NUMBER_OF_ROWS)("spacing", spacing);
}

void RecPage::ConfigureCellData() {
    // This form of any_cast gives null instead of throwing when the data is empty or of another
    // type; the count is then 0 and every button hides.
    const auto* rows = std::any_cast<std::vector<ProChallengeDataEx>>(&dataObject);
    const std::size_t count = rows ? rows->size() : 0;
    // The pool only grows. With 9 buttons from an earlier page and 4 rows now, none is made and
    // buttons 4 to 8 are switched off below.
    while (items.size() < count && ItemPrefab && Content) {
        engine::Node& button = engine::instantiate(*ItemPrefab, &Content->node());
        items.emplace_back(button);
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index])
            continue;
        // A used index means the count is above 0, so `rows` is not null where it is dereferenced.
        const bool used = index < count;
        items[index]->setActive(used);
        if (used)
            setItem(*items[index], (*rows)[index], static_cast<int>(index));
    }
}

void RecPage::setItem(engine::Node& button, const ProChallengeDataEx& row, int index) {
    button.setName(fmt::format("Rec{}", index));
    // Kept at 1 or more because it is the divisor of the next two lines.
    const int columns = std::max(1, NUMBER_OF_COLUMNS);
    const int column = index % columns;
    const int line = index / columns;
    if (auto* place = button.get<engine::RectTransform>())
        place->setAnchoredPosition(
            {(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacing.x,
             -static_cast<float>(line) * spacing.y});
    for (const auto& [child, text] :
         {std::pair{"label", fmt::format("{}", row.ID)}, std::pair{"time", row.recSample.name}})
        if (engine::Node* found = button.find(child))
            if (auto* shown = found->get<engine::Text>())
                shown->text = text;
    if (auto* click = button.get<engine::Button>()) {
        // The button may have served another row before; without this, one press would run the old
        // handler too.
        click->onClick.clear();
        const engine::Ref<ScrollableAreaController> list = controller;
        click->onClick.add([list, row] {
            if (list && list->recworker)
                list->recworker(row);
        });
    }
}
