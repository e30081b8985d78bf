#pragma once

#include "data/messages/table_rows.h"
#include "engine/core/object.h"
#include "gameplay/arrow/arrow_loader.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Template;
} // namespace engine
class ArrowObject;

/// The arrows of a match: a pool built from the current arrow's template, handed out one a shot. A match's
/// end forgets the manager while rounds may still be finishing, so hold it by `engine::Ref`.
class ArrowManager : public engine::Object {
public:
    /// A refill of an empty pool builds at most this many.
    static constexpr int refillCount = 5;

    /// The manager, made on the first call for the row and the match's arrow count; later calls give it as
    /// it is.
    static ArrowManager& getInstance(const QV::Protobuf::ProArrowCfg& row, int arrowCount);
    /// The current manager, or null.
    static ArrowManager* current() { return _arrowMgr.get(); }
    static void clearInstance() { _arrowMgr.reset(); }

    ArrowManager(const QV::Protobuf::ProArrowCfg& row, int arrowCount);

    /// Hands out an arrow through `callback`, at once or when the arrows are built.
    void getArrow(std::function<void(ArrowObject&)> callback);
    /// Forgets the arrows handed out, and destroys the pool and the group with what is still in it.
    void SafeClearAll();
    /// Destroys every arrow, handed out or pooled, but those stuck in targets.
    void ClearAll();

    bool preloaded() const { return preloadDone; }
    std::size_t pooled() const { return container.size(); }

private:
    static inline std::unique_ptr<ArrowManager> _arrowMgr;

    void loadArrows();
    void build(const std::shared_ptr<engine::Template>& arrowTemplate);
    void serve();

    std::deque<engine::Ref<ArrowObject>> container;
    std::vector<engine::Ref<ArrowObject>> used;
    int totalArrowCount = 0;
    ArrowLoader _loader;
    bool preloadDone = false;
    std::function<void(ArrowObject&)> getOneArrow;
    QV::Protobuf::ProArrowCfg mArrowCfg;
    std::shared_ptr<engine::Template> ScarObj;
    engine::Ref<engine::Node> ArrowGroup;
};
