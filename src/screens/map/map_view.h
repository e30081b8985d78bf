#pragma once

#include "data/messages/table_rows.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
} // namespace engine

class ScrollableAreaController;

/// The level map, the lobby's main screen: a tall trail that scrolls upwards, page after page of hand-placed
/// level buttons in a few page designs that join end to end, with a sign on the level to play next. After a
/// first win the sign walks on from the level just won and the map scrolls along with it.
class MapView final : public engine::Component {
public:
    using Worker = std::function<void(const ProChallengeData&)>;

    /// How many levels past the highest reached the map builds.
    static constexpr int SHOW_MORE_COUNT = 10;
    /// Where the current level sits, as a share of the screen's height from its bottom.
    static constexpr float CUR_LEVEL_IN_SCREEN_RATIO = 1.0F / 3.0F;
    /// Seconds that the sign waits after a win before it walks on, and how long it walks.
    static constexpr float SignMoveDelay = 1;
    static constexpr float SignMoveTime = 0.5F;

    void describe(engine::Fields& fields) override;

    /// Builds the map for `challenge` and scrolls to the current level; a button hands its level to `worker`.
    void showChallenge(const std::vector<ProChallengeData>& challenge, Worker worker);
    /// Reads the page designs' button places from the position template, once, and drops the template.
    void InitItemsPos();
    /// Waits `delay` seconds, then scrolls the content to `pos` over `time` seconds and ends the win's
    /// one-shot sign move.
    engine::Routine mapMoveTo(float delay, float time, engine::Vec2 pos);

    float pageHeight() const { return PAGE_HEIGHT; }
    const std::vector<std::vector<engine::Vec2>>& itemPositions() const { return itemsPos; }
    float builtHeight() const { return contentHeight; }
    /// The page that holds the current level, from the last build.
    int currentPage() const { return curPage; }
    int builtPages() const { return pageCount; }

protected:
    void update() override;

private:
    /// A level's place on the whole map: its place on its page, raised by the pages below.
    struct Mark {
        engine::Vec2 pos;
        int page = 0;
    };
    std::vector<std::any> buildPages(const std::vector<ProChallengeData>& challenge, int maxlevel, Mark& last,
                                     Mark& current);
    engine::Vec2 onMap(const Mark& mark) const { return {mark.pos.x, mark.pos.y + PAGE_HEIGHT * mark.page}; }
    void placeSign(engine::Vec2 at);
    float screenHeight() const;

    float PAGE_HEIGHT = 0;
    engine::Ref<ScrollableAreaController> scroller;
    engine::Ref<engine::RectTransform> ScreenSizeNode;
    engine::Ref<engine::RectTransform> MapItsmsPosRoot;
    engine::Ref<engine::RectTransform> LastLevelSign;
    engine::Ref<engine::RectTransform> CurLevelSign;
    engine::Ref<engine::RectTransform> Cloud;
    engine::Ref<engine::Image> NextPageBg;
    std::vector<std::shared_ptr<engine::Sprite>> BgImages;
    std::vector<std::vector<engine::Vec2>> itemsPos;
    float contentHeight = 0;
    int curPage = 0;
    int pageCount = 0;
};
