/*
 * Builds the level map as a grid of buttons copied from one template. `showChallenge` throws away
 * the previous buttons, reads the player's highest level, and has `addButton` place and fill one
 * item per offered level. The worker is kept in the view and read at the click, not copied into
 * the buttons.
 */
#include "screens/lobby/map_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

/// The number of levels that the map offers: a few past the highest reached, and never more than there are.
std::size_t shownCount(std::size_t available, int maxlevel) {
    // With a highest level of 5 and 60 levels this gives 15; with only 12 levels it gives 12. A
    // negative highest level counts as 0 and gives 10.
    return std::min(available, static_cast<std::size_t>(std::max(0, maxlevel) + MapView::SHOW_MORE_COUNT));
}

} // namespace

void MapView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("itemTemplate", itemTemplate)("content", content)("columns", columns)("cellSize", cellSize);
}

void MapView::showChallenge(const std::vector<ProChallengeData>& list, Worker levelWorker) {
    worker = std::move(levelWorker);
    for (engine::Ref<engine::Node>& item : items)
        if (item)
            item->destroyNow();
    // `items` holds just the buttons of the current layout, so the next call can remove them all.
    items.clear();
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    const int maxlevel = player ? player->maxlevel() : 0;
    const std::size_t count = shownCount(list.size(), maxlevel);
    // The level after the highest reached is open too: with a highest level of 5, ID 6 can be
    // entered, while 7 and up are shown locked.
    for (std::size_t index = 0; index < count; ++index)
        addButton(list[index], static_cast<int>(index), list[index].ID <= maxlevel + 1);
}

void MapView::addButton(const ProChallengeData& level, int index, bool reachable) {
    if (!itemTemplate || !content)
        return;
    engine::Node& item = engine::instantiate(*itemTemplate, &content->node());
    item.setName(fmt::format("Level{}", level.ID));
    // The template is inactive, and so would its copy be.
    item.setActive(true);
    // `columns` is a float and is cut to a whole number; the lower bound of 1 keeps the division
    // and remainder below from dividing by zero.
    const int perRow = std::max(1, static_cast<int>(columns));
    const int column = index % perRow;
    const int row = index / perRow;
    // Columns are centred on x = 0 and rows run downwards. With 3 columns and 300 by 300 cells,
    // index 4 is column 1 of row 1 and lands at (0, -300); index 5 lands at (300, -300).
    if (auto* place = item.get<engine::RectTransform>())
        place->setAnchoredPosition(
            {(static_cast<float>(column) - static_cast<float>(perRow - 1) / 2) * cellSize.x,
             -static_cast<float>(row) * cellSize.y});
    if (engine::Node* label = item.find("label"))
        if (auto* text = label->get<engine::Text>())
            text->text = fmt::format("{}", level.ID);
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    const ShootPhase won = player ? player->getMedal(level.ID) : ShootPhase::None;
    // At most one medal stays on, the one recorded for this level; without a profile or a medal
    // all three are turned off.
    for (const auto& [name, phase] :
         {std::pair{"gold", ShootPhase::Gold}, std::pair{"silver", ShootPhase::Silver},
          std::pair{"copper", ShootPhase::Copper}})
        if (engine::Node* medal = item.find(name))
            medal->setActive(won == phase);
    if (engine::Node* lock = item.find("lock"))
        lock->setActive(!reachable);
    if (auto* button = item.get<engine::Button>()) {
        button->interactable = reachable;
        const engine::Ref<MapView> self(*this);
        // `level` is captured by value, because the reference points into the caller's list, which
        // may be replaced before the click.
        button->onClick.add([self, level] {
            if (self && self->worker)
                self->worker(level);
        });
    }
    items.push_back(item);
}
