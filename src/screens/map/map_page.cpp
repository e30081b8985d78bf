/*
 * Fills a recycled map page from the PageData held in its std::any. The buttons form a pool that
 * grows on demand and never shrinks: the loop runs to the larger of the pool and level counts. A
 * page going from 5 levels to 3 refills buttons 0 to 2 and hides 3 and 4.
 */
#include "screens/map/map_page.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/map/challenge_item.h"
#include "screens/scroll/scrollable_area_controller.h"

#include <algorithm>

void MapPage::describe(engine::Fields& fields) {
    ScrollableCell::describe(fields);
    fields("Bg", Bg)("ItemsRoot", ItemsRoot)("Road", Road)("itemPrefab", itemPrefab);
}

void MapPage::ConfigureCellData() {
    const auto* page = std::any_cast<PageData>(&dataObject);
    if (!page)
        return;
    if (Road)
        Road->setActive(page->ShowRoad);
    if (Bg)
        Bg->sprite = page->Bg;
    const std::size_t count = std::max(items.size(), page->ItemsData.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (index >= items.size()) {
            if (!itemPrefab || !ItemsRoot)
                return;
            engine::Node& made = engine::instantiate(*itemPrefab, &*ItemsRoot);
            // Drawn below the buttons made before it, so the trail's later levels never hide earlier ones.
            made.setAsFirstSibling();
            auto* button = made.get<ChallengeItem>();
            // Further copies of a prefab without a ChallengeItem would fail alike, so this one is
            // removed and filling stops. The pool thus holds real buttons only.
            if (!button) {
                made.destroyNow();
                return;
            }
            items.emplace_back(*button);
        }
        ChallengeItem& button = *items[index];
        if (index >= page->ItemsData.size()) {
            button.node().setActive(false);
            continue;
        }
        const ItemData& item = page->ItemsData[index];
        // Active first, because ConfigureCellData may start a routine that needs the button
        // active.
        button.node().setActive(true);
        button.ConfigureCellData(item.Cfg);
        if (auto* place = button.node().get<engine::RectTransform>())
            place->setAnchoredPosition(item.Pos);
        if (controller)
            button.setWorker(controller->itemworker);
    }
}
