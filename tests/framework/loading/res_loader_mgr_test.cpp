/*
 * Loads templates, bundles and scenes through the resource loader, at once and over frames, and
 * checks what the cache keeps and what the callbacks receive. The mode flags choose between the
 * package's resources and a zip bundle in the data folder, and decide whether the cache is read or
 * written. Missing items are tested as closely as present ones, because a failed load can be
 * cached too and still reaches its callback. Tests that load over frames start the load, run
 * frames, and then look at the result.
 */
#include "framework/loading/res_loader_mgr.h"

#include "engine/assets/template.h"
#include "framework/boot/core.h"
#include "framework/state/game_play_fsm.h"
#include "support/stage.h"

#include <zip.h>

using testing::ElementsAre;

namespace {

// The two differ in the cache alone: the first goes to the bundle each time, the second may answer
// with what an earlier load stored under the same file name.
constexpr ResCacheMode bundled = ResCacheMode::AssetBundle | ResCacheMode::No_Cache;
constexpr ResCacheMode bundledCached = ResCacheMode::AssetBundle | ResCacheMode::Cache;

/// Notes each scene change that the game-state machine hears of.
class SceneChanges final : public IGameState {
public:
    void OnLogin(const StateParam<GameState>&) override {}
    void OnLevelChanged(const StateParam<GameState>& param) override {
        // The cast throws if the parameter holds any other type. A change from no level is noted
        // with nothing before the sign, as in ">Game".
        const auto& change = std::any_cast<const LevelChanged&>(param.obj);
        heard.push_back(change.curLevel + ">" + change.targetLevel);
    }
    void OnMuteChanged(const StateParam<GameState>&) override {}

    std::vector<std::string> heard;
};

class ResLoaderMgrTest : public support::Stage {
protected:
    ResLoaderMgrTest() {
        // The loader's routines run on a node that outlives scenes, as the game's does.
        engine::Node& global = engine::Node::create("Global");
        global.setTag("Global");
        global.keepAcrossScenes();
        // Scene loads report their changes through the game-state machine, so it has to be in
        // place, with the receiver registered, before a test starts one.
        Core::GameFSM = &GamePlayFSM::Instance();
        GamePlayFSM::Instance().registerStateReceiver(&changes);
    }

    // The loader is given the path without ".json". The asset takes its name from the last part of
    // that path and not from the node inside, so "UnPack/Pop" yields "Pop", not "panel".
    void addPanel(const std::string& path) { addResource(path + ".json", R"({"name": "panel"})"); }

    /// A bundle in the data folder, with templates named after the nodes they hold.
    void writeBundle(const std::string& name, const std::vector<std::string>& templates,
                     const std::vector<std::string>& scenes = {}) {
        const std::string path = ResLoaderMgr::getBasePath(name);
        int code = 0;
        // Truncating discards an earlier bundle of the same name instead of adding to it.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        // Owns the bytes until the archive is closed. The zip sources below point into these
        // strings without copying them, so the list must be complete before the first source is
        // made and must outlive zip_close.
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& node : templates)
            files.emplace_back(node + ".json", R"({"name": ")" + node + R"("})");
        for (const std::string& scene : scenes)
            files.emplace_back("Levels/" + scene + ".scene.json",
                               R"({"children": [{"name": ")" + scene + R"(Pier"}]})");
        for (const auto& [file, bytes] : files) {
            // The final 0 leaves ownership of the bytes with `files`; libzip will not free them.
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            zip_file_add(archive, file.c_str(), source, ZIP_FL_OVERWRITE);
        }
        // Closing is what writes the archive to disk, so a failure to write shows up here and not
        // when the entries are added.
        ASSERT_EQ(zip_close(archive), 0);
    }

    // Turns a null asset into "none", so lists with gaps can be compared as plain text.
    static std::string nameOf(const ResLoaderMgr::AssetPtr& asset) { return asset ? asset->name() : "none"; }

    /// Loads over frames and gives what `jobdone` got, as "asset file asset-name".
    std::string loadAsync(const std::string& name, const std::string& assetName, ResCacheMode mode,
                          std::vector<float>* progress = nullptr) {
        // Stays as it is if the callback does not run within the ten frames, which sets a load
        // that never finished apart from one that finished with "none".
        std::string got = "not called";
        loader.LoadAsync(
            name, assetName, mode,
            progress ? ResLoaderMgr::Progress([progress](float value) { progress->push_back(value); })
                     : ResLoaderMgr::Progress(),
            [&got](const ResLoaderMgr::AssetPtr& asset, const std::string& file,
                   const std::string& inBundle) { got = nameOf(asset) + " " + file + " " + inBundle; });
        // The callback writes to the local `got`, so it has to run before this function returns.
        runFrames(10);
        return got;
    }

    ResLoaderMgr& loader = ResLoaderMgr::Instance();
    SceneChanges changes;
};

TEST_F(ResLoaderMgrTest, EveryModeWithoutNoCacheRemembersWhatLoadFoundEvenNothing) {
    // Both loads fail because the panels do not exist yet. The first mode stores that failure and
    // the second does not, which is the difference the checks after addPanel bring out.
    EXPECT_EQ(loader.Load("UnPack/Late", "", ResCacheMode::Prefab), nullptr);
    EXPECT_EQ(loader.Load("UnPack/Fresh", "", uncachedPrefab), nullptr);
    addPanel("UnPack/Late");
    addPanel("UnPack/Fresh");

    EXPECT_EQ(loader.Load("UnPack/Late", "", cachedPrefab), nullptr)
        << "nothing was remembered, without retrying";
    EXPECT_NE(loader.Load("UnPack/Late", "", uncachedPrefab), nullptr) << "mode 5 does not read the cache";
    EXPECT_NE(loader.Load("UnPack/Fresh", "", ResCacheMode::Prefab), nullptr) << "nor does it write it";
}

TEST_F(ResLoaderMgrTest, WhatIsAddedToTheCacheStandsForTheFileUntilItIsFreed) {
    addPanel("UnPack/Shop");
    addPanel("UnPack/Map");
    const ResLoaderMgr::AssetPtr shop = loader.Load("UnPack/Shop", "", uncachedPrefab);
    const ResLoaderMgr::AssetPtr map = loader.Load("UnPack/Map", "", uncachedPrefab);
    ASSERT_TRUE(shop && map);

    loader.AddCache(map, "UnPack/Shop");
    // The name is already taken by `map`, so this call changes nothing.
    loader.AddCache(shop, "UnPack/Shop");
    EXPECT_EQ(loader.Load("UnPack/Shop", "", cachedPrefab), map) << "a name that is there keeps its entry";
    loader.FreeCache("UnPack/Shop");
    // Pointers are compared, not contents: the fresh load returns the very template that `shop`
    // still holds.
    EXPECT_EQ(loader.Load("UnPack/Shop", "", cachedPrefab), shop) << "loaded afresh once freed";

    loader.AddCache(nullptr, "UnPack/Map");
    EXPECT_EQ(loader.Load("UnPack/Map", "", ResCacheMode::Prefab), nullptr) << "a missing entry stands too";
    loader.FreeAll();
    EXPECT_EQ(loader.Load("UnPack/Map", "", ResCacheMode::Prefab), map);
}

TEST_F(ResLoaderMgrTest, LoadingOverFramesWritesTheCacheOnlyWithTheCacheFlag) {
    // Unlike Load, a load over frames does not store its result in plain Prefab mode, so "Pop" is
    // found once it exists. The cached mode stores the miss for "Boom". The text ends in a space
    // because the asset name is empty.
    EXPECT_EQ(loadAsync("UnPack/Pop", "", ResCacheMode::Prefab), "none UnPack/Pop ");
    EXPECT_EQ(loadAsync("UnPack/Boom", "", cachedPrefab), "none UnPack/Boom ");
    addPanel("UnPack/Pop");
    addPanel("UnPack/Boom");

    EXPECT_EQ(loadAsync("UnPack/Pop", "", ResCacheMode::Prefab), "Pop UnPack/Pop ");
    // Plain Prefab mode still reads the cache, even though it does not write it here.
    EXPECT_EQ(loadAsync("UnPack/Boom", "", ResCacheMode::Prefab), "none UnPack/Boom ")
        << "mode 6 stored the none";
    EXPECT_EQ(loadAsync("UnPack/Boom", "", uncachedPrefab), "Boom UnPack/Boom ");
}

TEST_F(ResLoaderMgrTest, ACacheHitCallsBackBeforeLoadAsyncReturns) {
    addPanel("UnPack/Gift");
    ASSERT_NE(loader.Load("UnPack/Gift", "", cachedPrefab), nullptr);
    std::shared_ptr<engine::Template> got;
    loader.LoadAsync<engine::Template>(
        "UnPack/Gift", [&got](auto panel) { got = panel; }, cachedPrefab);
    // No frame has run since the call, so the value can only have come from a callback made inside
    // LoadAsync.
    EXPECT_NE(got, nullptr);
}

TEST_F(ResLoaderMgrTest, ProgressRisesBelowOneAndOnlyJobdoneTellsTheEnd) {
    addPanel("UnPack/Map");
    std::vector<float> progress;
    EXPECT_EQ(loadAsync("UnPack/Map", "", uncachedPrefab, &progress), "Map UnPack/Map ");
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // A progress bar fed from these values never reaches its end by itself; completion has to be
    // taken from `jobdone`.
    EXPECT_LT(progress.back(), 1);
}

TEST_F(ResLoaderMgrTest, ABundleGivesTheAssetNamedByTheAssetNameOrElseByTheFileName) {
    writeBundle("bottles", {"bottle", "crate", "bottles"});
    // The folder and the extension are stripped, so "Props/crate.ab" looks up "crate". With an
    // empty name, the next line looks up "bottles" after the bundle itself.
    EXPECT_EQ(nameOf(loader.Load("bottles", "Props/crate.ab", bundled)), "crate");
    EXPECT_EQ(nameOf(loader.Load("bottles", "", bundled)), "bottles");
    // The first cached load of this bundle. It stores "bottle" under "bottles", and the request
    // for "crate" that follows gets that entry back.
    EXPECT_EQ(nameOf(loader.Load("bottles", "bottle", bundledCached)), "bottle");
    EXPECT_EQ(nameOf(loader.Load("bottles", "crate", bundledCached)), "bottle")
        << "cached by the file name alone";
    EXPECT_EQ(loader.Load("barrels", "barrel", bundled), nullptr);
    // With both flags set, the bundle is not consulted, and the package has no resource of this
    // name.
    EXPECT_EQ(loader.Load("bottles", "bottle", bundled | ResCacheMode::Prefab), nullptr)
        << "the package's resources win";
}

TEST_F(ResLoaderMgrTest, ABundleLoadOverFramesReportsHalvesOfProgress) {
    writeBundle("bottles", {"bottle"});
    std::vector<float> progress;
    EXPECT_EQ(loadAsync("bottles", "bottle", bundledCached, &progress), "bottle bottles bottle");
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(progress.back(), 1);
    // The bundle holds no asset called "bottles", so without the stored entry this would find
    // nothing.
    EXPECT_EQ(nameOf(loader.Load("bottles", "", bundledCached)), "bottle") << "stored under the file name";

    EXPECT_EQ(loadAsync("bottles", "", bundledCached), "bottle bottles bottles") << "a hit names the file";
    // A missing bundle still calls back, with a null asset and the names as they were asked for.
    EXPECT_EQ(loadAsync("barrels", "barrel", bundled), "none barrels barrel");
}

TEST_F(ResLoaderMgrTest, SeveralAssetsOfABundleComeInTheOrderOfTheirNamesOrAllOfThem) {
    writeBundle("targets", {"bottle", "crate", "barrel"});
    const auto names = [](const ResLoaderMgr::Assets& assets) {
        std::vector<std::string> all;
        for (const auto& asset : assets)
            all.push_back(nameOf(asset));
        return all;
    };
    // A name that is not in the bundle leaves a gap in its place, so results can be matched to
    // requests by position.
    EXPECT_THAT(names(loader.LoadAssets("targets", std::vector<std::string>{"crate", "sign", "bottle"})),
                ElementsAre("crate", "none", "bottle"));
    // Without a list of names the assets come in alphabetical order, not in the order they were
    // written.
    EXPECT_THAT(names(loader.LoadAssets("targets", std::nullopt)), ElementsAre("barrel", "bottle", "crate"));
    EXPECT_THAT(names(loader.LoadAssets("missing", std::vector<std::string>{"crate"})), ElementsAre("none"));

    std::vector<std::string> first;
    std::vector<std::string> second;
    std::vector<std::string> all;
    const auto into = [&names](std::vector<std::string>& got) {
        return [&got, &names](const ResLoaderMgr::Assets& assets, const std::string& bundle) {
            got = names(assets);
            // The bundle's name goes last, so a callback with no assets leaves just that name in
            // the list.
            got.push_back(bundle);
        };
    };
    loader.LoadAssetsAsync("targets", std::vector<std::string>{"crate", "bottle"}, into(first));
    // Started before the first load of the same bundle has had a frame to finish; both must still
    // deliver their own assets.
    loader.LoadAssetsAsync("targets", std::vector<std::string>{"barrel"}, into(second));
    // The extension is added to the name as given, so no file matches, yet the callback reports
    // the name without it.
    loader.LoadAssetsAsync("targets.ab", std::nullopt, into(all));
    runFrames(20);
    EXPECT_THAT(first, ElementsAre("crate", "bottle", "targets"));
    EXPECT_THAT(second, ElementsAre("barrel", "targets"));
    EXPECT_THAT(all, ElementsAre("targets")) << "no bundle named targets.ab.ab";
}

TEST_F(ResLoaderMgrTest, ASceneOfThePackageIsReportedBeforeTheCallback) {
    addScene("Game", R"({"children": [{"name": "Map"}]})");
    std::vector<std::string> done;
    loader.LoadSceneAsync("Game", ResCacheMode::Prefab, {}, [&](const std::string& name) {
        done.push_back(name);
        // Checked inside the callback because the order matters: the state machine has already
        // heard of the change when the caller is told.
        EXPECT_THAT(changes.heard, ElementsAre(">Game"));
    });
    std::vector<float> progress;
    loader.LoadSceneAsync(
        "Absent", ResCacheMode::Prefab, [&](const std::string&, float value) { progress.push_back(value); },
        [&](const std::string& name) { done.push_back(name); });
    runFrames(10);
    // Taking the error shows that the failure is logged once, although the callback for "Absent"
    // runs as if the load had ended normally.
    EXPECT_THAT(log.takeErrors(), testing::SizeIs(1)) << "the missing scene";
    EXPECT_THAT(done, ElementsAre("Game", "Absent"));
    EXPECT_THAT(changes.heard, ElementsAre(">Game")) << "a scene that did not load is not reported";
    // The failed load left the earlier scene standing.
    EXPECT_NE(engine::scene::find("Map"), nullptr);
    EXPECT_EQ(GamePlayFSM::Instance().CurScene(), "Game");
}

TEST_F(ResLoaderMgrTest, TheFirstSceneOfABundleLoadsUnreported) {
    writeBundle("harbour", {}, {"Dock", "Yard"});
    std::vector<std::string> done;
    loader.LoadSceneAsync("harbour", ResCacheMode::AssetBundle, {},
                          [&](const std::string& name) { done.push_back(name); });
    loader.LoadSceneAsync("nowhere", ResCacheMode::AssetBundle, {},
                          [&](const std::string& name) { done.push_back(name); });
    runFrames(10);
    // The missing bundle was asked for second but gives up sooner, so its callback comes first.
    EXPECT_THAT(done, ElementsAre("nowhere", "harbour"));
    // Of the two scenes in the bundle, "Dock" is the first, and its node is named after it with
    // "Pier" added.
    EXPECT_NE(engine::scene::find("DockPier"), nullptr);
    EXPECT_TRUE(changes.heard.empty());

    writeBundle("garage", {}, {"Garage"});
    // This form loads at once, so the new scene is checked without running a frame.
    loader.LoadScene("garage", ResCacheMode::AssetBundle);
    EXPECT_NE(engine::scene::find("GaragePier"), nullptr);
    EXPECT_EQ(engine::scene::find("DockPier"), nullptr) << "it replaced the scene";
}

} // namespace
