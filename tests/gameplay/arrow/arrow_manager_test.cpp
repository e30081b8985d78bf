/*
 * Builds pools of arrows from one config row and checks how many arrows each holds, what a
 * handed-out arrow carries, and what clearing destroys. The fixture registers the components,
 * points the global loader at its instance and adds the prefabs as JSON resources. A pool answers
 * a request through a callback once frames have run, so the tests ask, step frames, and only then
 * look at the arrow and at the count left behind.
 */
#include "app/components.h"
#include "data/messages/table_rows.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/arrow/arrow_scar.h"
#include "support/stage.h"

using engine::Node;

namespace {

/// The pool of a match whose arrow row names the template "plain", with a head 0.5 ahead of its centre.
class ArrowManagerTest : public support::Stage {
protected:
    ArrowManagerTest() {
        registerGameComponents();
        // The loader's routines run on a node that outlives scenes, as the game's does.
        Node& global = Node::create("Global");
        global.setTag("Global");
        global.keepAcrossScenes();
        Core::ResLoader = &ResLoaderMgr::Instance();
        addResource("Prefabs/Arrow/arrow_scar.json", R"({"name": "scar", "components": {"ArrowScar": {}}})");
        addResource("Prefabs/Arrow/plain/plain.json", R"({"name": "plain", "children": [
            {"name": "centre"}, {"name": "head", "position": [0, 0, 0.5]}, {"name": "tail", "position": [0, 0, 0.3]}]})");
        row.ResourceName = "plain";
        row.HeadNodeName = "head";
        row.HeadTailName = "tail";
        row.CenterNodeName = "centre";
    }

    /// Asks for an arrow and lets the loads run.
    ArrowObject* take(ArrowManager& pool) {
        // The callback writes to this local, so a null return means that no arrow arrived within
        // the ten frames.
        ArrowObject* got = nullptr;
        pool.getArrow([&got](ArrowObject& arrow) { got = &arrow; });
        runFrames(10);
        return got;
    }

    QV::Protobuf::ProArrowCfg row;
};

TEST_F(ArrowManagerTest, AMatchOfThreeArrowsBuildsFourAndAnEmptyPoolBuildsAtMostFiveMore) {
    ArrowManager pool(row, 3);
    ArrowObject* first = nullptr;
    pool.getArrow([&first](ArrowObject& arrow) { first = &arrow; });
    EXPECT_FALSE(first) << "the request waits for the build";
    runFrames(10);
    ASSERT_TRUE(pool.preloaded());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->node().isActiveSelf());
    EXPECT_EQ(first->node().name(), "Arrow");
    EXPECT_FLOAT_EQ(first->CurrArrowLength(), 1) << "twice the way from its centre to its head";
    ASSERT_EQ(first->head().childCount(), 1u);
    EXPECT_TRUE(first->head().child(0).get<ArrowScar>()) << "a scar rides at its head";
    EXPECT_EQ(pool.pooled(), 3u);

    // Four were built and one is out, so three more requests drain the pool and the next has to
    // build.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(take(pool));
    ASSERT_EQ(pool.pooled(), 0u);
    ASSERT_TRUE(take(pool)) << "an empty pool builds again";
    EXPECT_EQ(pool.pooled(), 3u) << "four of the first build's count, capped at five, one handed out";

    ArrowManager large(row, 9);
    runFrames(10);
    // The first build is not capped: nine arrows and one spare make ten.
    EXPECT_EQ(large.pooled(), 10u);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(take(large));
    // This eleventh request finds the pool empty. The refill is cut from ten to five, and handing
    // one out leaves four.
    ASSERT_TRUE(take(large));
    EXPECT_EQ(large.pooled(), 4u) << "a refill builds at most five";
}

TEST_F(ArrowManagerTest, ClearingDestroysTheArrowsButThoseStuckInTargets) {
    ArrowManager pool(row, 2);
    ArrowObject* stuck = take(pool);
    ArrowObject* loose = take(pool);
    ASSERT_TRUE(stuck && loose);
    Node& target = build(R"({"name": "plate"})");
    // Both arrows came from the pool in the same way, so the new parent is all that sets this one
    // apart.
    stuck->node().setParent(&target);
    // The references are taken before clearing, because a raw pointer could not tell afterwards
    // whether its node still exists.
    engine::Ref<Node> keptArrow{&stuck->node()}, freeArrow{&loose->node()};
    pool.ClearAll();
    runFrames(1);
    EXPECT_TRUE(keptArrow) << "the target holds it";
    EXPECT_FALSE(freeArrow);
    EXPECT_EQ(pool.pooled(), 0u);

    ArrowManager next(row, 2);
    ArrowObject* handed = take(next);
    ASSERT_TRUE(handed);
    // The group is reached through the arrow's parent, which also shows that an arrow is handed
    // out still attached to it.
    engine::Ref<Node> group{handed->node().parent()};
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "ArrowGroup");
    next.SafeClearAll();
    runFrames(1);
    EXPECT_FALSE(group) << "the group goes, with what is still in it";
}

} // namespace
