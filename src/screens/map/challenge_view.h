#pragma once

#include "data/messages/table_rows.h"
#include "data/tables/pro_challenge_data_ex.h"
#include "screens/scroll/scrollable_cell.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Node;
} // namespace engine

class ChallengeItem;
class PageView;
using QV::Data::ProChallengeDataEx;

/// One page of the grid of levels: a fixed grid of level buttons, filled in order.
class ChallengePage final : public ScrollableCell {
public:
    void describe(engine::Fields& fields) override;
    void ConfigureCellData() override;

    /// Buttons below the list's count show its levels; the rest hide.
    template <class Row>
    void setCell(const std::vector<Row>* container);

    int slots() const { return NUMBER_OF_COLUMNS * NUMBER_OF_ROWS; }
    const std::vector<engine::Ref<ChallengeItem>>& buttons() const { return items; }

protected:
    void awake() override;

private:
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Node> Content;
    engine::Ref<engine::Node> ItemPrefab;
    int NUMBER_OF_COLUMNS = 1;
    int NUMBER_OF_ROWS = 1;
    std::vector<engine::Ref<ChallengeItem>> items;
};

/// The levels as a horizontal pager of fixed grids, with buttons to turn the page; the recorded-match screen
/// lists its matches with it.
class ChallengeView final : public engine::Component {
public:
    using Worker = std::function<void(const ProChallengeData&)>;

    void describe(engine::Fields& fields) override;

    /// Splits `challenge` into pages of one grid each and opens on the page of the current level.
    template <class Row>
    void showChallenge(const std::vector<Row>& challenge, Worker worker);

    void goToNext();
    void goToPrev();
    PageView* pager() const { return scrollMgr.get(); }

protected:
    void start() override;

private:
    bool findPager();
    int slotsPerPage() const;
    void openOnCurrentLevel(int slots);

    engine::Ref<engine::Button> BtnRight;
    engine::Ref<engine::Button> BtnLeft;
    engine::Ref<PageView> scrollMgr;
};

extern template void ChallengeView::showChallenge(const std::vector<ProChallengeData>&, Worker);
extern template void ChallengeView::showChallenge(const std::vector<ProChallengeDataEx>&, Worker);
