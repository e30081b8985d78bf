#pragma once

#include "data/messages/table_rows.h"
#include "engine/math/vector.h"
#include "screens/scroll/scrollable_cell.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Node;
class Sprite;
} // namespace engine

class ChallengeItem;

/// One page of the level map, recycled as the map scrolls: its ground, the road that joins it to the page
/// below, and a level button at each of the page design's places.
class MapPage final : public ScrollableCell {
public:
    /// One level on a page: where its button stands (from the page's bottom centre) and its row.
    struct ItemData {
        engine::Vec2 Pos;
        ProChallengeData Cfg;
    };
    /// What a page shows.
    struct PageData {
        bool ShowRoad = false;
        std::shared_ptr<engine::Sprite> Bg;
        std::vector<ItemData> ItemsData;
    };

    void describe(engine::Fields& fields) override;
    /// Shows the page's ground and levels, making the buttons that it still lacks and hiding the spare ones.
    void ConfigureCellData() override;

    const std::vector<engine::Ref<ChallengeItem>>& buttons() const { return items; }

private:
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Node> ItemsRoot;
    engine::Ref<engine::Node> Road;
    /// The level button that each of the page's buttons copies.
    engine::Ref<engine::Node> itemPrefab;
    std::vector<engine::Ref<ChallengeItem>> items;
};
