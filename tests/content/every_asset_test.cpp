/*
 * Unpacks the package's two archives into a data folder and then checks from both ends that names
 * and files agree. One test loads every asset and scene; the others read the config tables through
 * rows(), take the constant lists above the fixture, build the path a name leads to and load it or
 * look for its file. expectAsset and expectClip put the asker into the failure message and do not
 * stop the test, so one run can report many missing assets. A name that the code starts to use is
 * covered only once it is added to these lists.
 */
#include "app/components.h"
#include "data/common_defines.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/compression/zip_class.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/sound_enum.h"
#include "framework/state/scene_name.h"
#include "gameplay/field/field_manager.h"
#include "support/stage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

// The whole package: everything in it loads without an error, and everything that a table or the game's code
// asks for by name is in it.
namespace {

namespace fs = std::filesystem;
using namespace engine;

/// The sounds that the code plays by their member of `SoundEnum`; a member that nothing plays needs no clip.
const SoundEnum playedByCode[] = {
    SoundEnum::BGM_LOBBY,
    SoundEnum::AMB_HARBOR,
    SoundEnum::AMB_GARAGE,
    SoundEnum::AMB_DESERT,
    SoundEnum::AMB_FACTORY,
    SoundEnum::INGAME_AMB_HARDWIND,
    SoundEnum::INGAME_AMB_WEEKWIND,
    SoundEnum::SE_BINGOLINE,
    SoundEnum::SE_READYBREATH,
    SoundEnum::SE_READY,
    SoundEnum::SE_RESET,
    SoundEnum::SE_TITLE,
    SoundEnum::SE_GAUGE,
    SoundEnum::SE_SHOOT1,
    SoundEnum::SE_SHOOT2,
    SoundEnum::SE_SHOOT3,
    SoundEnum::SE_MISS_METAL,
    SoundEnum::SE_MISS_WOOD,
    SoundEnum::SE_MISS_WALL,
    SoundEnum::SE_MISS_ROCKS,
    SoundEnum::SE_MISS_CLOTH,
    SoundEnum::SE_MISSGRASS,
};

/// Clips that the code plays by their file's name.
const char* const clipsByName[] = {"VO_SCREAM",      "VO_THANKS",       "SE_BOOM1",     "SE_SHOOT3",
                                   "SE_TARGET_FIRE", "SE_BOMB_FLY",     "SE_FUSE",      "SE_THOMPSON_FIRE",
                                   "UI_BUTTON",      "UI_BUTTON_CLOSE", "UI_COUNTDOWN", "UI_SETTINGMISS",
                                   "UI_TURN_OUT"};

/// The scenes that the code opens by name; the baked fields are named by the field table.
const char* const scenesByName[] = {SceneName::SplashScene, SceneName::GameScene, SceneName::ShootScene,
                                    SceneName::RecScene};

/// Templates that the code loads by a fixed path.
const char* const templatesByPath[] = {
    "UnPack/SplashRoot",        "UnPack/RoomIsFullRoot", "UnPack/shatter_mesh",
    "UnPack/score_anim",        "UnPack/MissingFire",    "UnPack/ShadowPlane",
    "UnPack/ShootScene",        "UnPack/ShootRoot",      "UnPack/GameRoot",
    "UnPack/ChallengeMap",      "UnPack/WinOrFail",      "UnPack/QuitRoot",
    "UnPack/LoadingRoot",       "UnPack/NetworkTipView", "UnPack/RateView",
    "UnPack/GameFailedView",    "Prefabs/Effect/boom",   "Prefabs/Effect/Arrow_Effect_Trail",
    "Prefabs/Arrow/arrow_scar",
};

/// The materials that a miss can land on; the camera plays an effect of each name.
const char* const missMaterials[] = {"grass", "rock", "wood", "metal", "concrete", "sand", "cloth", "brick"};

// A cell that counts as empty gives no names, so the loops over the result do not run and no bare
// folder path is asked for. Otherwise "a,b" gives a and b.
std::vector<std::string> listed(std::string_view text, char separator = ',') {
    if (CommonDefines::IsEmptyString(text))
        return {};
    return engine::split(text, separator);
}

class EveryAssetTest : public support::Stage {
protected:
    // A failure here throws because an ASSERT cannot be used in a constructor. GoogleTest reports
    // the exception as a failed test and skips its body, which would otherwise read tables that
    // are not there.
    EveryAssetTest() {
        registerGameComponents();
        for (const char* archive : {"ReadWritePath.zip", "StreamingAssets.zip"})
            if (!UnZipClass::UnZip((packageFolder / "StreamingAssets" / archive).string(),
                                   dataFolder.path().string()))
                throw std::runtime_error(fmt::format("the package's {} does not open", archive));
    }

    // Family is the message that holds a whole table, and F is its list of rows. The auto return
    // type drops any reference, so the caller gets a list that outlives the message read here.
    template <class Family>
    auto rows(const std::string& table) {
        return KilnProtobuf::deserializeProtoObj<Family>(
                   dataFolder.read("ReadWritePath/Config/" + table + ".cfg"))
            .F;
    }

    // askedBy may be a view of a string formatted in the call itself, because it is used only
    // before the call returns.
    template <class Kind>
    static void expectAsset(const std::string& path, std::string_view askedBy) {
        EXPECT_NE(resources().load<Kind>(path), nullptr) << path << ", which " << askedBy << " asks for";
    }
    // A sound name can carry a suffix after '@' that is no part of the file's name: "SE_X@2" leads
    // to Sound/SE_X. A name without '@' is used whole.
    static void expectClip(std::string_view name, std::string_view askedBy) {
        expectAsset<AudioClip>("Sound/" + std::string(engine::split(name, '@').front()), askedBy);
    }
};

TEST_F(EveryAssetTest, EveryAssetAndSceneInThePackageLoadsWithoutAnError) {
    const std::vector<std::shared_ptr<Asset>> assets = resources().loadAll();
    // A package with hardly anything in it would give the loads little to fail on, so the count
    // has a floor.
    EXPECT_GT(assets.size(), 300u) << "the package is nearly empty";
    // The order of a directory listing is unspecified, so a scene has to load whichever one was
    // open before it. The stem of Shoot.json is the scene name Shoot.
    for (const auto& entry : fs::directory_iterator(packageFolder / "Scenes")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_TRUE(scene::load(name)) << "the scene " << name;
        runFrames(1);
        // ElementsAre with a single matcher wants exactly one error, so a further error from this
        // scene fails the test as well.
        if (name == "Shoot") { // opened on its own, the match has no level to play, and says so
            EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("level 0 has no row")));
        }
    }
}

TEST_F(EveryAssetTest, EverySoundTheGameCanAskForHasItsClip) {
    std::map<int, std::string> names;
    for (const ProSoundCfg& row : rows<ProSoundFamily>("Sound")) {
        names[row.ID] = row.name;
        // Ties the number to the spelling: if a member is renumbered or renamed in the enum alone
        // or in the table alone, the two names differ here.
        EXPECT_EQ(enumName(static_cast<SoundEnum>(row.ID)), std::string_view(row.name))
            << "the sound row " << row.ID << " is not its member of SoundEnum";
        expectClip(row.name, fmt::format("the sound row {}", row.ID));
    }
    std::vector<SoundEnum> played(std::begin(playedByCode), std::end(playedByCode));
    // Entry 0 of both voice lists is left out, so it needs no row on their account. The lists must
    // not be empty, or begin() + 1 would lie past the end.
    for (const auto* voices : {&CommonDefines::SOUND_SCORE_SE, &CommonDefines::SOUND_POINTSCORE_SE})
        played.insert(played.end(), voices->begin() + 1, voices->end());
    for (const SoundEnum sound : played)
        EXPECT_TRUE(names.contains(static_cast<int>(sound)))
            << "the sound table has no row for " << enumName(sound) << ", which the game plays";
    for (const char* clip : clipsByName)
        expectClip(clip, "the code");
}

TEST_F(EveryAssetTest, EveryFieldLeadsToItsSceneryIntrosAndAmbience) {
    std::set<int> fieldIds;
    for (const ProFieldDataCfg& field : rows<ProFieldDataFamliy>("FieldData"))
        fieldIds.insert(field.ID);
    for (const ProFieldShapeDataCfg& shape : rows<ProFieldShapeFamliy>("FieldShapeData")) {
        const std::string name = shape.ResourceName;
        SCOPED_TRACE(fmt::format("field shape {} ({})", shape.ID, name));
        // LoadMethod says where the scenery lives: 0 is a template under UnPack, 2 a template
        // inside a bundle, and any other value a scene file. A row with method 1 and the name
        // Bake_FactoryII thus needs Scenes/Bake_FactoryII.json.
        if (shape.LoadMethod == 0) {
            expectAsset<Template>("UnPack/" + name, "the field shape");
        } else if (shape.LoadMethod == 2) {
            // The template's name is derived from the resource name, while the bundle's file keeps
            // the whole name plus .ab. Both ASSERTs guard a dereference below, and a failure ends
            // the test with the later shapes unchecked.
            const auto asset = KilnUtils::findAssetName(name, '@');
            ASSERT_TRUE(asset.has_value());
            const auto bundle =
                Bundle::open((dataFolder.path() / "StreamingAssets/BG" / (name + ".ab")).string());
            ASSERT_NE(bundle, nullptr) << "no bundle BG/" << name;
            EXPECT_NE(bundle->load<Template>(*asset), nullptr) << *asset << " in the bundle";
        } else {
            EXPECT_TRUE(fs::exists(packageFolder / "Scenes" / (name + ".json"))) << "no scene " << name;
        }
        if (!CommonDefines::IsEmptyString(shape.EnvSoundName))
            expectClip(shape.EnvSoundName, "the field shape's ambience");
        for (const std::string& intro : listed(shape.AttendAnim, '#'))
            expectAsset<AnimationClip>("Prefabs/Environment/" + intro, "the field shape's intro");
    }
    for (const char* scene : scenesByName)
        EXPECT_TRUE(fs::exists(packageFolder / "Scenes" / fmt::format("{}.json", scene)))
            << "no scene " << scene;
    // Animations listed for a field that has no row in the table are skipped, which is what
    // fieldIds was collected for.
    for (const auto& [field, intro] : FieldManager::ShooterMoveAnims)
        if (fieldIds.contains(field))
            expectAsset<AnimationClip>("Prefabs/Environment/" + intro, fmt::format("the field {}", field));
}

TEST_F(EveryAssetTest, EveryTargetAndItsEffectsAreInThePackage) {
    for (const ProTargetDataCfg& row : rows<ProTargetDataFamily>("TargetData")) {
        const std::string askedBy = fmt::format("the target row {}", row.ID);
        expectAsset<Template>("Prefabs/Targets/" + std::string(row.ResourceName), askedBy);
        for (const std::string_view clip : {row.CtrlAniFileName, row.Hit, row.Death})
            if (!CommonDefines::IsEmptyString(clip))
                expectAsset<AnimationClip>("Prefabs/AnimationClips/" + std::string(clip), askedBy);
    }
    for (const ProTargetShapeCfg& row : rows<ProTargetShapeFamily>("TargetShapeData"))
        expectAsset<Template>("Prefabs/Targets/" + std::string(row.ResourceName),
                              fmt::format("the target shape {}", row.ID));
    for (const ProTargetEffectCfg& row : rows<ProTargetEffectFamily>("TargetEffectData")) {
        const std::string askedBy = fmt::format("the target effect row {}", row.ID);
        for (const std::string_view spec : {row.ActivateEffName, row.DeathEffName, row.HitEffName})
            for (const std::string& name : listed(spec))
                expectAsset<Template>("Prefabs/Effect/effects/" + name, askedBy);
        // The comma splits the cell first and expectClip then cuts each entry at '@', so "A@1,B"
        // asks for Sound/A and Sound/B.
        for (const std::string_view spec :
             {row.ActivateSoundName, row.DeathSoundName, row.HitSoundName, row.HitBaseSoundName})
            for (const std::string& name : listed(spec))
                expectClip(name, askedBy);
    }
    // Miss effects lie directly in Prefabs/Effect, not in the effects folder below it that the
    // table's names use.
    for (const char* material : missMaterials)
        expectAsset<Template>(std::string("Prefabs/Effect/") + material, "a miss");
}

TEST_F(EveryAssetTest, EveryPieceOfEquipmentAndEveryFixedTemplateIsInThePackage) {
    // Bows and arrows sit in a folder of their own name, so the name appears twice: the bow "x" is
    // Prefabs/Bow/x/x. Crosshairs have no such folder.
    const auto inFolder = [](std::string_view kind, std::string_view name) {
        return fmt::format("Prefabs/{}/{}/{}", kind, name, name);
    };
    for (const ProBowCfg& row : rows<ProBowFamilly>("Bow"))
        expectAsset<Template>(inFolder("Bow", row.ResourceName), fmt::format("the bow {}", row.ID));
    for (const ProArrowCfg& row : rows<ProArrowCfgFamilly>("Arrow"))
        expectAsset<Template>(inFolder("Arrow", row.ResourceName), fmt::format("the arrow {}", row.ID));
    for (const ProCrosshairCfg& row : rows<ProCrossFireFamilly>("Crosshair"))
        expectAsset<Template>("Prefabs/Crosshair/" + std::string(row.ResourceName),
                              fmt::format("the crosshair {}", row.ID));
    expectAsset<Template>("Prefabs/Arm/Arm", "the shooter");
    for (const char* path : templatesByPath)
        expectAsset<Template>(path, "the code");
}

} // namespace
