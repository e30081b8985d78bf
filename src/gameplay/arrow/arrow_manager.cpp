/*
 * Builds the pool of arrows and hands them out. The constructor loads the scar, then the arrow's
 * template, and build makes the arrows from both; the scar comes first because each arrow is given
 * its own copy as it is built. A request made before that is done waits in getOneArrow until the
 * load ends and serve answers it. Arrows move from container to used as they are handed out.
 */
#include "gameplay/arrow/arrow_manager.h"

#include "engine/assets/template.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/renderer_gather.h"
#include "gameplay/arrow/arrow_object.h"

namespace {

/// Where the carrier holds the arrow's model.
constexpr engine::Vec3 carrierOffset{1, 0, 0};

Material_Feature materialTier() {
    if (!Core::hardware)
        return Material_Feature::MOBILEDIFF;
    switch (Core::hardware->performance()) {
    case End_Device::HighEnd: return Material_Feature::PBR;
    case End_Device::MiddleEnd: return Material_Feature::MOBILESPEC;
    default: return Material_Feature::MOBILEDIFF;
    }
}

} // namespace

ArrowManager& ArrowManager::getInstance(const QV::Protobuf::ProArrowCfg& row, int arrowCount) {
    if (!_arrowMgr)
        _arrowMgr = std::make_unique<ArrowManager>(row, arrowCount);
    return *_arrowMgr;
}

ArrowManager::ArrowManager(const QV::Protobuf::ProArrowCfg& row, int arrowCount)
    : totalArrowCount(arrowCount + 1), mArrowCfg(row) {
    // The prefab lies in a folder of its own name: a ResourceName of "wood" gives
    // "Prefabs/Arrow/wood/wood".
    _loader.init(row.ResourceName + "/" + row.ResourceName);
    ArrowGroup = &engine::Node::create("ArrowGroup");
    // Loads finish frames later, perhaps after the manager is gone.
    _loader.loadScar(engine::callback(this, [](ArrowManager& self, std::shared_ptr<engine::Template> scar) {
        // A scar that failed to load is null here, and the arrows are then built without one.
        self.ScarObj = std::move(scar);
        self.loadArrows();
    }));
}

void ArrowManager::loadArrows() {
    _loader.LoadAsync(engine::callback(
        this, [](ArrowManager& self, const std::shared_ptr<engine::Template>& arrowTemplate) {
            self.build(arrowTemplate);
            self.preloadDone = true;
            self.serve();
        }));
}

void ArrowManager::build(const std::shared_ptr<engine::Template>& arrowTemplate) {
    if (!arrowTemplate)
        return;
    for (int i = 0; i < totalArrowCount; ++i) {
        engine::Node& model = engine::instantiate(arrowTemplate);
        if (auto* gather = model.get<RendererGather>())
            gather->ApplyMaterial(materialTier());
        model.setName("ArrowObj");
        engine::Node& carrier = engine::Node::create("Arrow");
        carrier.setLocalPosition(carrierOffset);
        auto& arrow = carrier.add<ArrowObject>();
        model.setParent(&carrier, engine::Keep::LocalPose);
        // With the local pose kept, the carrier ends up at carrierOffset from the group, and the
        // model sits in the carrier as it did in its template.
        carrier.setParent(ArrowGroup.get(), engine::Keep::LocalPose);
        model.forEach([&](engine::Node& node) { node.setLayer(carrier.layer()); });
        engine::Node* scar = ScarObj ? &engine::instantiate(ScarObj) : nullptr;
        arrow.fit(model, mArrowCfg, scar);
        carrier.setActive(false);
        container.push_back(arrow);
    }
}

void ArrowManager::serve() {
    if (!getOneArrow)
        return;
    // Pooled arrows may have been destroyed elsewhere, which leaves empty references to skip.
    while (!container.empty() && !container.front())
        container.pop_front();
    if (container.empty())
        return;
    ArrowObject& arrow = *container.front();
    container.pop_front();
    used.push_back(arrow);
    arrow.node().setActive(true);
    // The request is taken out before it is called, so that the callback can ask for another arrow
    // without its new request being wiped. The explicit null is needed because a moved-from
    // function may still hold something.
    std::function<void(ArrowObject&)> callback = std::move(getOneArrow);
    getOneArrow = nullptr;
    callback(arrow);
}

void ArrowManager::getArrow(std::function<void(ArrowObject&)> callback) {
    // There is room for one waiting request, so a newer one replaces it.
    getOneArrow = std::move(callback);
    if (!preloadDone)
        return;
    if (!container.empty()) {
        serve();
        return;
    }
    // A match of 8 arrows first builds 9, and each refill after that 5; a match of 2 builds 3 each
    // time.
    totalArrowCount = std::min(totalArrowCount, refillCount);
    loadArrows();
}

void ArrowManager::SafeClearAll() {
    used.clear();
    for (const auto& arrow : container)
        if (arrow)
            arrow->node().destroy();
    container.clear();
    if (ArrowGroup)
        ArrowGroup->destroy();
}

void ArrowManager::ClearAll() {
    // An arrow stuck in a target belongs to it now, and goes with the kept objects.
    for (const auto& arrow : used)
        if (arrow && (!arrow->node().parent() || (ArrowGroup && arrow->node().isWithin(*ArrowGroup))))
            arrow->node().destroy();
    for (const auto& arrow : container)
        if (arrow)
            arrow->node().destroy();
    used.clear();
    container.clear();
}
