#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "probes.h"

#include <zip.h>

#include <map>

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A text file that loads as an asset of its own kind, and fails on the word "damaged".
class Note final : public Asset {
public:
    std::string text;
};

class AssetSourceTest : public probes::ProbeStage {
protected:
    AssetSourceTest() {
        registerAssetKind<Note>(".txt", [](AssetFile& file) -> std::shared_ptr<Asset> {
            if (file.bytes == "damaged")
                throw std::runtime_error("the note is damaged");
            auto note = std::make_shared<Note>();
            note->text = file.bytes;
            return note;
        });
    }

    /// Writes a bundle of these files into the data folder and gives its full path.
    std::string writeBundle(const std::map<std::string, std::string>& files) {
        std::string path = (dataFolder / "forest.ab").string();
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const auto& [name, bytes] : files) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        }
        zip_close(archive);
        return path;
    }

    const std::map<std::string, std::string> forest{
        {"Notes/welcome.txt", "hello"},
        {"Notes/torn.txt", "damaged"},
        {"Props/stump.json", R"({"name": "stump", "components": {"Probe": {"count": 3}}})"},
        {"Levels/forest.scene.json", R"({"children": [{"name": "tree"}]})"},
    };
};

TEST_F(AssetSourceTest, aMissingAssetIsNullInSilenceAndADamagedOneIsReportedOnce) {
    addResource("Notes/torn.txt", "damaged");

    EXPECT_EQ(resources().load<Note>("Notes/absent"), nullptr);
    EXPECT_TRUE(log.takeErrors().empty());

    EXPECT_EQ(resources().load<Note>("Notes/torn"), nullptr);
    EXPECT_EQ(resources().load<Note>("Notes/torn"), nullptr);
    EXPECT_THAT(log.takeErrors(), ElementsAre("Notes/torn.txt: the note is damaged"));
}

TEST_F(AssetSourceTest, aKindRegisteredAgainKeepsItsFirstLoader) {
    // Every engine's install registers its kinds again; the list must not grow, nor change under a load.
    registerAssetKind<Note>(".txt",
                            [](AssetFile&) -> std::shared_ptr<Asset> { throw std::runtime_error("second"); });
    addResource("Notes/welcome.txt", "hello");

    const auto note = resources().load<Note>("Notes/welcome");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
}

TEST_F(AssetSourceTest, anAssetIsSharedUntilNobodyHoldsIt) {
    addResource("Notes/welcome.txt", "hello");

    auto note = resources().load<Note>("Notes/welcome");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(note->name(), "welcome");
    EXPECT_EQ(resources().load<Note>("Notes/welcome"), note);
    EXPECT_EQ(resources().load<Template>("Notes/welcome"), nullptr) << "another kind does not find it";

    resources().releaseUnused();
    EXPECT_EQ(resources().load<Note>("Notes/welcome"), note) << "still held here";
    const Note* old = note.get();
    note.reset();
    resources().releaseUnused();
    addResource("Notes/welcome.txt", "hello again");
    note = resources().load<Note>("Notes/welcome");
    EXPECT_EQ(note->text, "hello again") << "read afresh, not the one at " << old;
}

TEST_F(AssetSourceTest, anAsyncLoadAnswersAtTheNextFrame) {
    addResource("Notes/welcome.txt", "hello");

    const auto request = resources().loadAsync("Notes/welcome", typeid(Note));
    EXPECT_FALSE(request->isDone());
    runFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), resources().load<Note>("Notes/welcome"));
}

TEST_F(AssetSourceTest, aBundleIsReadAtOnce) {
    const auto bundle = Bundle::open(writeBundle(forest));
    ASSERT_NE(bundle, nullptr);

    EXPECT_EQ(bundle->load<Note>("Notes/welcome")->text, "hello");
    EXPECT_THAT(bundle->scenePaths(), ElementsAre("Levels/forest"));
    const auto scene = bundle->load<SceneAsset>("Levels/forest");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->root().child(0).name(), "tree");

    const auto all = bundle->loadAll();
    std::vector<std::string> names;
    names.reserve(all.size());
    for (const auto& asset : all)
        names.push_back(asset->name());
    EXPECT_THAT(names, ElementsAre("forest", "welcome", "stump")) << "in the order of their file names";
    EXPECT_THAT(log.takeErrors(), ElementsAre(AllOf(HasSubstr("Notes/torn.txt in "), HasSubstr("forest.ab"),
                                                    HasSubstr("the note is damaged"))));
}

TEST_F(AssetSourceTest, loadingEverythingPassesByTheFilesThatOtherAssetsReadBesideThem) {
    registerSidecarExtension(".margin.json");
    const auto bundle = Bundle::open(writeBundle({{"Notes/welcome.txt", "hello"},
                                                  {"Notes/welcome.margin.json", R"({"width": 3})"},
                                                  {"Props/stump.json", R"({"name": "stump"})"}}));
    ASSERT_NE(bundle, nullptr);

    std::vector<std::string> names;
    for (const auto& asset : bundle->loadAll())
        names.push_back(asset->name());
    EXPECT_THAT(names, ElementsAre("welcome", "stump")) << "the margin is no template of its own";
}

TEST_F(AssetSourceTest, aBundleIsReadOverFrames) {
    const std::string file = writeBundle(forest);

    const auto opening = Bundle::openAsync(file);
    EXPECT_FALSE(opening->isDone());
    runFrames(1);
    ASSERT_TRUE(opening->isDone());
    const auto bundle = opening->result();
    ASSERT_NE(bundle, nullptr);

    const auto loading = bundle->loadAllAsync();
    EXPECT_FALSE(loading->isDone());
    runFrames(1);
    ASSERT_TRUE(loading->isDone());
    EXPECT_EQ(loading->result().size(), 3u);
    log.takeErrors();

    const auto stump = std::dynamic_pointer_cast<Template>(loading->result()[2]);
    ASSERT_NE(stump, nullptr);
    EXPECT_EQ(instantiate(stump).require<probes::Probe>().count, 3) << "what it loaded outlives the bundle";
}

TEST_F(AssetSourceTest, aMissingBundleIsNullInSilenceAndOneThatIsNoZipIsReported) {
    EXPECT_EQ(Bundle::open((dataFolder / "absent.ab").string()), nullptr);
    EXPECT_TRUE(log.takeErrors().empty());

    const auto file = dataFolder.write("broken.ab", "not a zip");
    EXPECT_EQ(Bundle::open(file.string()), nullptr);
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("broken.ab")));
}

TEST_F(AssetSourceTest, aDependencyFallsBackOnTheResourcesAndAMissingOneIsReportedOnce) {
    addResource("Notes/shared.txt", "from the package");
    const auto bundle = Bundle::open(writeBundle(forest));

    EXPECT_EQ(bundle->dependency<Note>("Notes/shared", "Props/stump.json")->text, "from the package");
    EXPECT_EQ(bundle->dependency<Note>("Notes/gone", "Props/stump.json"), nullptr);
    EXPECT_EQ(bundle->dependency<Note>("Notes/gone", "Props/stump.json"), nullptr);
    EXPECT_THAT(log.takeErrors(),
                ElementsAre(AllOf(HasSubstr("Props/stump.json in "), HasSubstr("\"Notes/gone\""))));
}

} // namespace
