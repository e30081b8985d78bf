#pragma once

#include "data/tables/pro_challenge_data_ex.h"
#include "engine/math/vector.h"
#include "screens/scroll/scrollable_cell.h"

#include <vector>

namespace engine {
class RectTransform;
}

/// One page of the recorded-match screen's pager: a fixed grid of level buttons, each with the level's number
/// and when it was recorded. Its data object is the page's list of `ProChallengeDataEx`.
class RecPage final : public ScrollableCell {
public:
    void describe(engine::Fields& fields) override;
    void ConfigureCellData() override;

    /// The buttons a full page holds.
    int perPage() const { return std::max(1, NUMBER_OF_COLUMNS) * std::max(1, NUMBER_OF_ROWS); }

private:
    void setItem(engine::Node& button, const QV::Data::ProChallengeDataEx& row, int index);

    /// An inactive button that each level's button copies: "label" shows the level, "time" the recording.
    engine::Ref<engine::Node> ItemPrefab;
    engine::Ref<engine::RectTransform> Content;
    int NUMBER_OF_COLUMNS = 1;
    int NUMBER_OF_ROWS = 1;
    /// From one button's centre to the next, in canvas units.
    engine::Vec2 spacing{300, 300};
    std::vector<engine::Ref<engine::Node>> items;
};
