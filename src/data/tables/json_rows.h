#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The rows of the JSON-lines tables. A row's members in the file have the names that they have here.
namespace QV::Data {

template <class K>
struct UniqueBaseData {
    virtual ~UniqueBaseData() = default;
    virtual K getKey() const = 0;
};

/// How the aim follows the finger, and the switches that differ between the A/B groups.
struct AimConfigData : UniqueBaseData<int> {
    enum class AimMethods { Original, New, Quendix };

    int getKey() const override { return ID; }

    int ID = 0;
    float xRotValue = 0, yRotValue = 0; ///< the gains of a drag, for pitch and yaw
    float touchTimeMul = 0;
    float fatigueApplyIntervalTime = 0;
    float ctrl1RotXMin = 0, ctrl1RotXMax = 0, ctrl1RotYMin = 0,
          ctrl1RotYMax = 0;               ///< the body's limits, degrees
    float Resistance_Time = 0;            ///< seconds in which the aim's motion dies away
    float Acceleration = 0, Velocity = 0; ///< caps, in degrees a frame
    std::int16_t Branch = 0;
    float Qdx_Factor = 0;
    std::int16_t HeadTip = 0;                         ///< 1 shows when the crosshair is on a head
    float DrawMoveFactor_X = 0, DrawMoveFactor_Y = 0; ///< the gains while the bow is being drawn
    AimMethods AimMethod{}, AimMethodTerrorist{};
    bool IsFastPace = false;
    bool IsTrack = false;         ///< arrows follow a curve worked out at release, not gravity
    bool IsResumeWhenHit = false; ///< targets keep moving while the arrow flies
    bool CapitalSys = false;      ///< coins, the shop and treasure
    bool ShatterSys = false;      ///< targets that break into pieces
};

struct StringConfigData : UniqueBaseData<int> {
    int getKey() const override { return ID; }

    int ID = 0;
    std::string text;
};

/// The animation clips that a target's bundle has lost, and where to get them back.
struct Missing_Anim_Config : UniqueBaseData<std::string> {
    std::string getKey() const override { return asset_fname; }

    std::string asset_fname;
    std::vector<std::string> gohierarchy_missing_anim;
    std::vector<std::string> asset_makeup;
    std::vector<std::string> anim_clip_path;
};

enum class Render_Enum { Mesh_Render, Skinned_Mesh_Render };

struct Target_Missing_Shader {
    Render_Enum RenderMode() const { return static_cast<Render_Enum>(mode); }

    std::string go_Hierarchy; ///< the renderer's path under the target
    std::string shader_name;
    int mode = 0;
};

struct Target_Missing_Mesh {
    std::string mesh_asset_file; ///< a bundle under "Target/"
    std::string mesh_asset_name;
};

/// The meshes and shaders that a target's bundle has lost.
struct Target_Missing_Config : UniqueBaseData<std::string> {
    std::string getKey() const override { return name; }

    std::string name;
    std::vector<Target_Missing_Mesh> mesh;
    std::vector<Target_Missing_Shader> shader;
};

struct TerroristConfig : UniqueBaseData<int> {
    int getKey() const override { return ID; }

    int ID = 0;
    int targetId = 0;
    glm::vec3 startPos{}, endPos{};
    float delay = 0;
    std::string anim;
    float duration = 0;
    float attackInterval = 0;
};

/// One of the rows above as a line of its file.
template <class Row>
struct JsonLine {
    /// Members that the line lacks keep their defaults, but for a key that is a text. Throws on anything
    /// else.
    static Row parse(std::string_view line);
    /// With its line end.
    static std::string format(const Row& row);
};

} // namespace QV::Data

using QV::Data::AimConfigData;
