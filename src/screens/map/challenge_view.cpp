/*
 * Cuts a list of levels into page-sized slices and hands them to a pager, whose cells spread a
 * slice over a fixed set of buttons. showChallenge packs the slices into std::any,
 * ConfigureCellData unpacks them by exact type, and setCell fills or hides the buttons. The slice
 * size comes from the page template's column and row counts, the same numbers that decide how many
 * buttons awake makes.
 */
#include "screens/map/challenge_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "screens/map/challenge_item.h"
#include "screens/scroll/page_view.h"

#include <algorithm>

void ChallengePage::describe(engine::Fields& fields) {
    ScrollableCell::describe(fields);
    fields("Bg", Bg)("Content", Content)("ItemPrefab", ItemPrefab);
    fields("NUMBER_OF_COLUMNS", NUMBER_OF_COLUMNS)("NUMBER_OF_ROWS", NUMBER_OF_ROWS);
}

void ChallengePage::awake() {
    if (!ItemPrefab || !Content)
        return;
    for (int slot = 0; slot < slots(); ++slot) {
        engine::Node& made = engine::instantiate(*ItemPrefab, &*Content);
        made.setActive(true);
        if (auto* button = made.get<ChallengeItem>())
            items.emplace_back(*button);
    }
}

// The pointer form of any_cast gives null on a type mismatch, so data of neither row type leaves
// the buttons as they were.
void ChallengePage::ConfigureCellData() {
    if (const auto* rows = std::any_cast<std::vector<ProChallengeData>>(&dataObject))
        setCell(rows);
    else if (const auto* records = std::any_cast<std::vector<ProChallengeDataEx>>(&dataObject))
        setCell(records);
}

template <class Row>
void ChallengePage::setCell(const std::vector<Row>* container) {
    if (!container)
        return;
    for (std::size_t index = 0; index < items.size(); ++index) {
        ChallengeItem& button = *items[index];
        const bool shown = index < container->size();
        // Activated before it is configured, because configuring may start routines that live only
        // while the button is active.
        button.node().setActive(shown);
        if (shown)
            button.ConfigureCellData((*container)[index]);
        if (controller)
            button.setWorker(controller->itemworker);
    }
}

void ChallengeView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("BtnRight", BtnRight)("BtnLeft", BtnLeft)("scrollMgr", scrollMgr);
}

void ChallengeView::start() {
    if (BtnRight)
        BtnRight->onClick.add([this] { goToNext(); });
    if (BtnLeft)
        BtnLeft->onClick.add([this] { goToPrev(); });
}

void ChallengeView::goToNext() {
    if (findPager())
        scrollMgr->PageTo(scrollMgr->CurrentPageIndex() + 1);
}

void ChallengeView::goToPrev() {
    if (findPager())
        scrollMgr->PageTo(scrollMgr->CurrentPageIndex() - 1);
}

bool ChallengeView::findPager() {
    if (!scrollMgr)
        if (auto* found = node().getInChildren<PageView>())
            scrollMgr = *found;
    return static_cast<bool>(scrollMgr);
}

int ChallengeView::slotsPerPage() const {
    const ScrollableCell* cell = scrollMgr->cellTemplate();
    const auto* page = cell ? cell->node().get<ChallengePage>() : nullptr;
    // At least 1: a zero would keep the slicing loop from advancing and would be a divisor in
    // openOnCurrentLevel.
    return std::max(1, page ? page->slots() : 1);
}

template <class Row>
void ChallengeView::showChallenge(const std::vector<Row>& challenge, Worker worker) {
    if (!findPager())
        return;
    const int slots = slotsPerPage();
    std::vector<std::any> pages;
    // With 20 levels and 9 slots the slices start at 0, 9 and 18, and the last one holds 2 levels.
    for (std::size_t first = 0; first < challenge.size(); first += static_cast<std::size_t>(slots)) {
        const auto end =
            challenge.begin() +
            static_cast<std::ptrdiff_t>(std::min(challenge.size(), first + static_cast<std::size_t>(slots)));
        pages.emplace_back(std::vector<Row>(challenge.begin() + static_cast<std::ptrdiff_t>(first), end));
    }
    // An empty list still gives one page, on which setCell hides all the buttons.
    if (pages.empty())
        pages.emplace_back(std::vector<Row>{});
    // Set before the data goes in, since setCell copies the controller's worker to the buttons
    // while it fills a page.
    scrollMgr->itemworker = std::move(worker);
    scrollMgr->InitializeWithData(std::move(pages));
    openOnCurrentLevel(slots);
}

void ChallengeView::openOnCurrentLevel(int slots) {
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    const int maxlevel = player ? player->maxlevel() : 0;
    scrollMgr->SetPage((maxlevel + 1) / slots);
}

// The template's body is in this file alone, so another row type needs a line here and its extern
// twin in the header.
template void ChallengeView::showChallenge(const std::vector<ProChallengeData>&, Worker);
template void ChallengeView::showChallenge(const std::vector<ProChallengeDataEx>&, Worker);
