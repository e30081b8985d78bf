/*
 * Turns a list of recordings into the pager's pages. loadView joins each entry with its level
 * through rows, cuts the result into runs of one page each and wraps every run in a std::any.
 * RecPage casts it back to exactly this vector type, so the two must change together.
 */
#include "screens/rec/rec_view.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "framework/boot/core.h"
#include "screens/rec/rec_page.h"
#include "screens/scroll/page_view.h"

#include <any>

using QV::Data::ProChallengeDataEx;

std::vector<ProChallengeDataEx> RecView::rows(const std::vector<RecSimpleInfo>& entries,
                                              const QV::Data::ChallengeProxy* levels) {
    std::vector<ProChallengeDataEx> shown;
    // Without a level table no entry can be matched, and loadView goes on to show the empty page.
    if (!levels)
        return shown;
    for (const RecSimpleInfo& entry : entries)
        if (const ProChallengeData* row = levels->get(entry.field_ID)) {
            ProChallengeDataEx item;
            item.create(entry, *row);
            shown.push_back(std::move(item));
        }
    return shown;
}

void RecView::loadView(const std::vector<RecSimpleInfo>& entries) {
    if (!pView)
        return;
    const auto* levels = Core::DCore ? Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>() : nullptr;
    pView->Init();
    const std::vector<ProChallengeDataEx> list = rows(entries, levels);
    // An empty list still shows one, empty, page.
    const auto size = static_cast<std::size_t>(cView ? cView->perPage() : 1);
    std::vector<std::any> pages;
    // With 10 rows and 4 to a page, `first` takes 0, 4 and 8, giving pages of 4, 4 and 2. For an
    // empty list the second condition lets the body run once, with both ends clamped to the
    // beginning. perPage() is at least 1, so the loop advances.
    for (std::size_t first = 0; first < list.size() || pages.empty(); first += size)
        pages.emplace_back(std::vector<ProChallengeDataEx>(
            list.begin() + static_cast<std::ptrdiff_t>(std::min(first, list.size())),
            list.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, list.size()))));
    pView->InitializeWithData(std::move(pages));
}

void RecView::setWorker(Worker action) {
    if (pView && !pView->recworker)
        pView->recworker = std::move(action);
}
