/*
 * Puts back what bundled assets lack: shaders on materials, extra meshes and looping animation
 * clips. Weather effects and fields use the constant tables below, found by lower-cased name;
 * targets use config tables read through `Proxy`. Each repair walks its entries and passes over a
 * node or component that it can't find, so the remaining entries still apply. Target meshes and
 * clips come through `pooledInstance`, which fills two pools shared by all targets, bundles by
 * file name and instances by asset name, until `Clean` empties them.
 */
#include "framework/missing/missing.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/object.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_utils.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace QV::Missing {
namespace {

using QV::Data::Missing_Anim_Config;
using QV::Data::Target_Missing_Config;
using QV::Data::Target_Missing_Mesh;
using QV::Data::Target_Missing_Shader;

constexpr std::array<MissingFieldSuit, 1> Multiply = {{{"rain_drop", "Mobile/Particles/Multiply"}}};
constexpr std::array<MissingFieldSuit, 1> ParticleSoft = {{{"rain/fog", "Particles/Additive (Soft)"}}};

constexpr const char* transparent = "ETC+Alpha/Unlit/Transparent";
constexpr std::array<MissingFieldSuit, 1> London_Field_Missing = {{{"London/London/Object043", transparent}}};
constexpr std::array<MissingFieldSuit, 1> Field_Field_Missing = {{{"field/Object1070", transparent}}};
constexpr std::array<MissingFieldSuit, 1> City_Field_Missing = {{{"back03/Object001", transparent}}};
constexpr std::array<MissingFieldSuit, 1> Archery_Field_Missing = {
    {{"Archery/Archery/Archery_alpha", "ETC+Alpha/Unlit/Transparent Cutout"}}};
constexpr std::array<MissingFieldSuit, 1> Citynight_Field_Missing = {{{"citynight/Object990", transparent}}};
constexpr std::array<MissingFieldSuit, 2> Forest_Field_Missing = {
    {{"huntingzone/Dummy_huntingzone/Cylinder023", transparent},
     {"huntingzone/Dummy_huntingzone/Object1004", transparent}}};

/// The bundles whose targets share one row, by the bundle part of the name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> sharedRows = {{
    {"CmsDistancesign", "Distance"},
    {"CmsEtc", "DollWoodman"},
    {"CmsBarrel", "Barrel"},
    {"CmsPlate", "PlateBig_Blue"},
    {"CmsMatryoshka", "Matryoshka_1"},
}};

constexpr char assetSeparator = '@';
constexpr std::string_view bundleFolder = "Target/";

std::string lowered(std::string_view text) {
    std::string low(text);
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::ranges::transform(low, low.begin(), [](unsigned char c) { return std::tolower(c); });
    return low;
}

/// Gives the renderer's shared material the shader, so that everything that shares it changes.
void giveShader(engine::Renderer* renderer, std::string_view shaderName) {
    if (!renderer)
        return;
    if (const std::shared_ptr<engine::Material> material = renderer->sharedMaterial())
        material->shader = engine::Shader::find(shaderName);
}

// Built on first use, so it doesn't depend on start-up order. A slot can hold null after a failed
// opening, so test the value and not just the key.
std::map<std::string, std::shared_ptr<engine::Bundle>>& AssetPool() {
    static std::map<std::string, std::shared_ptr<engine::Bundle>> pool;
    return pool;
}

std::map<std::string, engine::Ref<engine::Node>>& GoPool() {
    static std::map<std::string, engine::Ref<engine::Node>> pool;
    return pool;
}

// `bundle` picks which side of "bundle@asset" is returned. When the helper finds no such part, the
// whole name comes back.
std::string part(std::string_view name, bool bundle) {
    const std::optional<std::string> found = bundle ? KilnUtils::findDefaultHandle(name, assetSeparator)
                                                    : KilnUtils::findAssetName(name, assetSeparator);
    return found.value_or(std::string(name));
}

} // namespace

std::span<const MissingFieldSuit> Env_Missing_Rebuild::getHandler(std::string_view env_name) {
    const std::string name = lowered(env_name);
    if (name == "environment_effect_raindrop")
        return Multiply;
    if (name == "environment_effect_rainstorm")
        return ParticleSoft;
    return {};
}

void Env_Missing_Rebuild::MakeUp(std::string_view env_name, engine::Node& object) {
    for (const MissingFieldSuit& entry : getHandler(env_name))
        if (engine::Node* child = object.find(entry.GoInHierarchy))
            giveShader(child->get<engine::ParticleSystem>(), entry.ShaderName);
}

std::span<const MissingFieldSuit> Field_Missing::getMissing(std::string_view field_name) {
    // Built once, on the first call. The spans point at the constant arrays above, so they stay
    // valid after return. Keys must be lower case because the lookup lowers the name first:
    // "CityNight" finds "citynight".
    static const std::map<std::string, std::span<const MissingFieldSuit>, std::less<>> tables = {
        {"london", London_Field_Missing},       {"field", Field_Field_Missing},
        {"city", City_Field_Missing},           {"archery", Archery_Field_Missing},
        {"citynight", Citynight_Field_Missing}, {"forest", Forest_Field_Missing},
    };
    const auto found = tables.find(lowered(field_name));
    return found == tables.end() ? std::span<const MissingFieldSuit>() : found->second;
}

// Nodes are sought through the scene and not under a given object, so the field must be loaded
// before this runs, or nothing changes.
void Field_Missing::MakeUp(std::string_view field_name) {
    for (const MissingFieldSuit& entry : getMissing(field_name))
        if (engine::Node* object = engine::scene::find(entry.GoInHierarchy))
            giveShader(object->get<engine::MeshRenderer>(), entry.ShaderName);
}

// Bundles in `sharedRows` use one row for all their assets, matched with case:
// "CmsPlate@PlateSmall" gives "PlateBig_Blue". Elsewhere the asset part is the key, so
// "CmsDuck@Duck_2" gives "Duck_2", and a name without one is its own key.
std::string Target_Missing::getHandler(std::string_view asset_name, char prefix_name) {
    const std::optional<std::string> bundle = KilnUtils::findDefaultHandle(asset_name, prefix_name);
    for (const auto& [prefix, key] : sharedRows)
        if (bundle && *bundle == prefix)
            return std::string(key);
    return KilnUtils::findAssetName(asset_name, prefix_name).value_or(std::string(asset_name));
}

void Target_Missing::MakeUpShader(std::string_view Target_Asset_fname, engine::Node* object) {
    const auto* table = Proxy<QV::Data::TargetMissingProxy>();
    if (Target_Asset_fname.empty() || !object || !table)
        return;
    const Target_Missing_Config* row = table->get(getHandler(Target_Asset_fname));
    if (!row)
        return;
    for (const Target_Missing_Shader& entry : row->shader) {
        engine::Node* found = object->find(entry.go_Hierarchy);
        if (!found)
            continue;
        // Any mode but the skinned one counts as a plain mesh renderer. If the node lacks that
        // kind, `giveShader` gets null and does nothing.
        if (entry.RenderMode() == QV::Data::Render_Enum::Skinned_Mesh_Render)
            giveShader(found->get<engine::SkinnedMeshRenderer>(), entry.shader_name);
        else
            giveShader(found->get<engine::MeshRenderer>(), entry.shader_name);
    }
}

// Each step fills its pool through a reference to the map's slot, which stays valid because
// `std::map` doesn't move its elements. A failed step leaves the slot empty, so the next call
// tries again.
engine::Node* Target_Missing::pooledInstance(const std::string& bundleFile, const std::string& assetName) {
    std::shared_ptr<engine::Bundle>& bundle = AssetPool()[bundleFile];
    if (!bundle)
        bundle = engine::Bundle::open(ResLoaderMgr::getBasePath(std::string(bundleFolder) + bundleFile));
    if (!bundle)
        return nullptr;
    engine::Ref<engine::Node>& instance = GoPool()[assetName];
    if (!instance) {
        const auto original = bundle->load<engine::Template>(assetName);
        if (!original)
            return nullptr;
        engine::Node& made = engine::instantiate(original);
        made.setActive(false);
        instance = made;
    }
    return instance.get();
}

// The instances stay reachable through the pool, so the returned pointers aren't needed. An entry
// that can't be loaded is passed over.
void Target_Missing::MakeUpMesh(std::string_view Target_Asset_fname) {
    const auto* table = Proxy<QV::Data::TargetMissingProxy>();
    if (Target_Asset_fname.empty() || !table)
        return;
    if (const Target_Missing_Config* row = table->get(getHandler(Target_Asset_fname)))
        for (const Target_Missing_Mesh& entry : row->mesh)
            pooledInstance(entry.mesh_asset_file, entry.mesh_asset_name);
}

// The row is found by the full asset file name, not by `getHandler`. Its two lists run in
// parallel: the clip from the asset at one index goes to the node path at the same index.
void Target_Missing::MakeUpAnimation(std::string_view Target_Asset_fname, engine::Node* object) {
    const auto* table = Proxy<QV::Data::TargetAnimMissingProxy>();
    if (!table || !object)
        return;
    const Missing_Anim_Config* row = table->get(std::string(Target_Asset_fname));
    if (!row || row->asset_makeup.empty())
        return;
    const std::string bundleFile = lowered(part(Target_Asset_fname, true));
    for (std::size_t index = 0; index < row->asset_makeup.size(); ++index) {
        // "#" holds a place without a clip, so later entries keep their index: in {"#", "Wave"},
        // "Wave" still takes path 1.
        if (row->asset_makeup[index] == "#")
            continue;
        engine::Node* source = pooledInstance(bundleFile, row->asset_makeup[index]);
        const engine::Animation* carrier = source ? source->get<engine::Animation>() : nullptr;
        if (!carrier || !carrier->defaultClip())
            continue;
        const std::string where = index < row->gohierarchy_missing_anim.size()
                                      ? row->gohierarchy_missing_anim[index]
                                      : std::string();
        constexpr std::string_view addMark = "@add#";
        // `path` loses the add mark for the search, while `where` keeps it for the tests below.
        // "@add#body/arm" finds "body/arm" and adds a component there; "@root" stands for `object`
        // itself.
        std::string path = where;
        for (std::size_t at = path.find(addMark); at != std::string::npos; at = path.find(addMark))
            path.erase(at, addMark.size());
        engine::Node* target = where.find("@root") != std::string::npos ? object : object->find(path);
        if (!target)
            continue;
        engine::Animation* animation = where.find(addMark) != std::string::npos
                                           ? &target->add<engine::Animation>()
                                           : target->get<engine::Animation>();
        if (!animation)
            continue;
        const std::shared_ptr<engine::AnimationClip> clip = carrier->defaultClip();
        // Looping is set before the clip is handed over, and the clip is added before `play` asks
        // for it by name.
        clip->wrapMode = engine::WrapMode::Loop;
        animation->setDefaultClip(clip);
        animation->addClip(clip);
        // Runs for each clip that is mounted, before it plays. The poses are absolute values, not
        // offsets, so repeating the call sets the same ones.
        setTransform(Target_Asset_fname, *object);
        animation->play(clip->name());
    }
}

void Target_Missing::setTransform(std::string_view Target_Asset_fname, engine::Node& object) {
    const std::string asset = part(Target_Asset_fname, false);
    if (asset == "MoveTargetCircleWave") {
        if (engine::Node* dummy = object.find("move_target_B03/Dummy001")) {
            dummy->setLocalEulerAngles({0, 0, 0});
            if (engine::Node* inner = dummy->find("move target_B_S")) {
                inner->setLocalEulerAngles({-90, 0, 0});
                inner->setLocalPosition({0, 0, 0});
            }
        }
        if (engine::Node* board = object.find("move_target_B03/move target_B"))
            board->setLocalPosition({0, 9, 0});
    } else if (asset == "StageMoveTargeWaveLeftRight") {
        // After the first call the old path no longer matches this node, so a repeated call skips
        // the renaming.
        if (engine::Node* moving = object.find("move target_B04/target_B_moving04/target_C_moving"))
            moving->setName("target_B_moving");
        if (engine::Node* frame = object.find("move target_B04/target_B_moving04")) {
            frame->setLocalEulerAngles({-90, 90, 0});
            frame->setLocalScale({1, -1, 1});
            frame->setLocalPosition({-9, 2.5F, 9.65F});
        }
    }
}

// Both pools are emptied together; the next `pooledInstance` call opens the bundle and makes the
// instance afresh.
void Target_Missing::Clean() {
    AssetPool().clear();
    GoPool().clear();
}

} // namespace QV::Missing
