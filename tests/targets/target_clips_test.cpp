/*
 * Packs a clip into a bundle on disk and checks how an event clip is found by a text of the form
 * "bundle#asset". The constructor writes the bundle where the loader looks for it; the test then
 * loads through the manager, deletes the file and clears the manager, so each answer can come only
 * from the bundle or only from the cache.
 */
#include "engine/animation/animation_clip.h"
#include "framework/boot/core.h"
#include "framework/compression/zip_class.h"
#include "framework/loading/res_loader_mgr.h"
#include "support/stage.h"
#include "support/temp_folder.h"
#include "targets/effects/target_event_anim_clip.h"
#include "targets/target_manager.h"

#include <filesystem>

namespace {

/// The bundle "TargetsEtc/hop" of extra target assets, with the clip "clips/sway" in it.
class TargetClipsTest : public support::Stage {
protected:
    TargetClipsTest() {
        Core::ResLoader = &ResLoaderMgr::Instance();
        // The loose clip is needed only until it is zipped, so its folder goes at the end of the
        // constructor.
        support::TempFolder packing;
        packing.write("clips/sway.clip.json", R"({"tracks": {".": {"position.y": [[0, 0], [1, 1]]}}})");
        bundle = ResLoaderMgr::getBasePath("TargetsEtc/hop");
        std::filesystem::create_directories(std::filesystem::path(bundle).parent_path());
        ZipClass::ZipDirectory((packing / "clips").string(), bundle, 6);
    }

    std::string bundle;
    TargetManager manager;
    TargetEventAnimClip clips;
};

TEST_F(TargetClipsTest, AnEventClipComesFromItsBundleOnceAndTheCacheKeepsItUntilCleared) {
    const auto sway = clips.load(manager, "Hop#clips/sway");
    ASSERT_TRUE(sway) << "the handle names the bundle in lower case";
    // The bundle is there but holds no such clip: the answer is null and not an error.
    EXPECT_EQ(clips.load(manager, "Hop#clips/swing"), nullptr);
    EXPECT_EQ(clips.load(manager, "clips/sway"), nullptr) << "a text without its handle names nothing";

    // With the file gone, only a kept asset can answer, and the equal pointer shows that it is the
    // same one.
    std::filesystem::remove(bundle);
    EXPECT_EQ(clips.load(manager, "Hop#clips/sway"), sway) << "the asset is kept";
    manager.clearAll();
    EXPECT_EQ(clips.load(manager, "Hop#clips/sway"), nullptr) << "and forgotten with the bundle";
}

} // namespace
