#pragma once

#include "data/tables/pro_challenge_data_ex.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace QV::Data {
class ChallengeProxy;
}
class PageView;
class RecPage;

/// The recorded-match screen on its root "UnPack/RecRoot": the recordings of "Rec" as a pager of level
/// buttons, a page to each grid.
class RecView final : public engine::Component {
public:
    using Worker = std::function<void(const QV::Data::ProChallengeDataEx&)>;

    /// Shows a button for each entry whose level is in the level table, in the entries' order.
    void loadView(const std::vector<RecSimpleInfo>& entries);
    /// The entries that name a level of `levels`, each with its level's row.
    static std::vector<QV::Data::ProChallengeDataEx> rows(const std::vector<RecSimpleInfo>& entries,
                                                          const QV::Data::ChallengeProxy* levels);

    /// What a button does with its recording; it becomes the pager's action when the pager has none.
    void setWorker(Worker action);

    engine::Ref<PageView> pView;
    /// The pager's page template, whose grid sets how many buttons a page holds.
    engine::Ref<RecPage> cView;
};
