/*
 * Turns the level list into map pages, feeds them to the scroller and puts a sign on the level to
 * play next. showChallenge reads the button places first, then builds the pages while marking the
 * last won and the current level, and scrolls to the sign. After a new win it sets sign and map
 * back to the level just won and moves both forward together; mapMoveTo then clears
 * GameMediator::IsNewLevel. update stretches the cloud over the part of the screen above the built
 * content.
 */
#include "screens/map/map_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/lobby/game_mediator.h"
#include "screens/map/map_page.h"
#include "screens/scroll/scrollable_area_controller.h"

#include <algorithm>

void MapView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("scroller", scroller)("ScreenSizeNode", ScreenSizeNode)("MapItsmsPosRoot", MapItsmsPosRoot);
    fields("LastLevelSign", LastLevelSign)("CurLevelSign", CurLevelSign)("Cloud", Cloud);
    fields("NextPageBg", NextPageBg)("BgImages", BgImages);
}

void MapView::InitItemsPos() {
    // On later calls the template is already gone, and the places read the first time stay in use.
    if (!MapItsmsPosRoot)
        return;
    PAGE_HEIGHT = MapItsmsPosRoot->rect().height();
    itemsPos.clear();
    for (engine::Node* group : MapItsmsPosRoot->node().children()) {
        std::vector<engine::Vec2>& places = itemsPos.emplace_back();
        for (engine::Node* place : group->children())
            if (auto* rect = place->get<engine::RectTransform>())
                places.push_back(rect->anchoredPosition());
    }
    MapItsmsPosRoot->node().destroyNow();
    MapItsmsPosRoot = nullptr;
}

// Goes through the page designs in turn, one level per place. The limit is tested between pages,
// so a page is never cut short by it: with maxlevel 7 and 6 places a page, shownEnd is 17 and a
// long list gives three pages with 18 levels.
std::vector<std::any> MapView::buildPages(const std::vector<ProChallengeData>& challenge, int maxlevel,
                                          Mark& last, Mark& current) {
    std::vector<std::any> pages;
    const std::size_t count = challenge.size();
    const std::size_t shownEnd = static_cast<std::size_t>(std::max(0, maxlevel) + SHOW_MORE_COUNT);
    std::size_t next = 0;
    int page = 0;
    // If no design had a place, next would never advance and the loop would not end.
    const bool anyPlace =
        std::any_of(itemsPos.begin(), itemsPos.end(), [](const auto& g) { return !g.empty(); });
    while (anyPlace && next < count) {
        for (std::size_t group = 0; group < itemsPos.size() && next < count; ++group) {
            if (next >= shownEnd)
                return pages;
            MapPage::PageData data;
            if (group < BgImages.size())
                data.Bg = BgImages[group];
            const bool first = next == 0;
            for (const engine::Vec2& place : itemsPos[group]) {
                if (next >= count)
                    break;
                // The list counts from 0, so index maxlevel - 1 is the last level won and index
                // maxlevel the current one.
                if (static_cast<int>(next) == maxlevel - 1)
                    last = {place, page};
                if (static_cast<int>(next) == maxlevel)
                    current = {place, page};
                data.ItemsData.push_back({place, challenge[next]});
                ++next;
            }
            // The road shows where the designs start over, but not on the very first page.
            data.ShowRoad = !first && group == 0;
            pages.emplace_back(std::move(data));
            ++page;
        }
    }
    return pages;
}

void MapView::showChallenge(const std::vector<ProChallengeData>& challenge, Worker worker) {
    InitItemsPos();
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    const int maxlevel = player ? player->maxlevel() : 0;
    Mark last;
    Mark current;
    std::vector<std::any> pages = buildPages(challenge, maxlevel, last, current);
    pageCount = static_cast<int>(pages.size());
    // A player who has reached every level finds the sign past the last page.
    curPage = static_cast<int>(challenge.size()) == maxlevel ? pageCount : current.page;
    current.page = curPage;
    if (NextPageBg && !BgImages.empty())
        NextPageBg->sprite = BgImages[static_cast<std::size_t>(pageCount) % BgImages.size()];
    if (!scroller)
        return;
    scroller->itemworker = std::move(worker);
    scroller->Init();
    scroller->InitializeWithData(std::move(pages));

    const engine::Vec2 sign = onMap(current);
    placeSign(sign);
    const float screen = screenHeight();
    // How far the map must move down to bring the sign to its share of the screen: 1400 for a sign
    // at 2000 on a screen 1800 high. Near the bottom it is negative and the map stays put.
    const float rise = sign.y - screen * CUR_LEVEL_IN_SCREEN_RATIO;
    if (rise > 0)
        scroller->setContentAnchoredPosition(0, -rise, 0);
    if (GameMediator::IsNewLevel) {
        const engine::Vec2 from = onMap(last);
        placeSign(from);
        // The tween keeps its own reference and tests it at each step, as the sign may go before
        // the walk ends. Delay and time match the mapMoveTo call below, which keeps sign and map
        // in step.
        if (CurLevelSign)
            engine::tween::value(CurLevelSign->node(), 0, 1, SignMoveTime,
                                 [signRect = CurLevelSign, from, sign](float share) {
                                     if (signRect)
                                         signRect->setAnchoredPosition(from + (sign - from) * share);
                                 })
                .delay(SignMoveDelay);
        scroller->setContentAnchoredPosition(0, -std::max(from.y - screen * CUR_LEVEL_IN_SCREEN_RATIO, 0.0F),
                                             0);
        startRoutine(mapMoveTo(SignMoveDelay, SignMoveTime, {0, -std::max(rise, 0.0F)}));
    }
    contentHeight = scroller->GetContentSize().y;
}

void MapView::placeSign(engine::Vec2 at) {
    if (!CurLevelSign)
        return;
    CurLevelSign->setAnchoredPosition(at);
    CurLevelSign->node().setAsLastSibling();
}

engine::Routine MapView::mapMoveTo(float delay, float time, engine::Vec2 pos) {
    if (delay > 0.01F)
        co_yield engine::Seconds{delay};
    if (scroller) {
        // Read after the wait, so the scroll starts from wherever the content is by then.
        const engine::Vec3 start = scroller->getContentAnchoredPosition();
        const engine::Vec2 from{start.x, start.y};
        float elapsed = 0;
        while (elapsed < time) {
            const engine::Vec2 at = from + (pos - from) * (elapsed / time);
            scroller->setContentAnchoredPosition(at.x, at.y, 0);
            co_yield engine::nextFrame;
            elapsed += engine::time::delta();
        }
        // The loop's last step falls short of the target, so it is set exactly here. With a time
        // of 0 this is the whole move.
        scroller->setContentAnchoredPosition(pos.x, pos.y, 0);
    }
    GameMediator::IsNewLevel = false;
}

float MapView::screenHeight() const {
    return ScreenSizeNode ? ScreenSizeNode->rect().height() : 0;
}

void MapView::update() {
    if (!Cloud || !scroller)
        return;
    const float shown = scroller->getContentAnchoredPosition().y;
    // The screen's top edge lies at screenHeight() - shown on the content. With 1800, -1400 and
    // content 3000 high, 200 stay uncovered and the cloud fills them.
    const float height = std::max(screenHeight() - shown - contentHeight, 0.0F);
    const engine::Vec2 size = Cloud->sizeDelta();
    Cloud->setSizeDelta({size.x, height});
    Cloud->setAnchoredPosition({Cloud->anchoredPosition().x, -height});
}
