#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Bundle;
class Node;
} // namespace engine

namespace QV::Missing {

/// A renderer, by its path, whose material lost its shader in the bundle build.
struct MissingFieldSuit {
    std::string_view GoInHierarchy;
    std::string_view ShaderName;
};

/// Gives the weather effects' particle materials their shaders back.
class Env_Missing_Rebuild {
public:
    /// By the lower-cased effect name; empty for an effect that needs nothing.
    static std::span<const MissingFieldSuit> getHandler(std::string_view env_name);
    static void MakeUp(std::string_view env_name, engine::Node& object);
};

/// Gives the field models' materials their shaders back, wherever the field lies in the loaded scenes.
class Field_Missing {
public:
    static std::span<const MissingFieldSuit> getMissing(std::string_view field_name);
    static void MakeUp(std::string_view field_name);
};

/// Repairs targets by their asset file name, "bundle@asset", from the tables "TargetMissing.cfg" and
/// "TargetAnimMissing.cfg". The bundles and objects that it opens stay until `Clean`.
class Target_Missing {
public:
    /// The key of the target's row in "TargetMissing.cfg".
    static std::string getHandler(std::string_view asset_name, char prefix_name = '@');
    static void MakeUpShader(std::string_view Target_Asset_fname, engine::Node* object);
    /// Brings in the meshes that the target lacks, switched off.
    static void MakeUpMesh(std::string_view Target_Asset_fname);
    static void MakeUpAnimation(std::string_view Target_Asset_fname, engine::Node* object);
    /// The pose corrections of two moving targets.
    static void setTransform(std::string_view Target_Asset_fname, engine::Node& object);
    /// Closes the pooled bundles (what came from them stays) and empties both pools.
    static void Clean();

private:
    /// The pooled instance of an asset of a bundle under "Target/", switched off; null when there is none.
    static engine::Node* pooledInstance(const std::string& bundleFile, const std::string& assetName);
};

} // namespace QV::Missing
