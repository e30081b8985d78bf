#pragma once

#include <array>
#include <string_view>

/// The names of the game's scenes.
struct SceneName {
    static constexpr const char* SplashScene = "Splash";
    static constexpr const char* GameScene = "Game";
    /// Where a field that has no baked scene is played.
    static constexpr const char* ShootScene = "Shoot";
    static constexpr const char* RecScene = "Rec";
    static constexpr const char* Bake_Military = "Bake_Military";
    static constexpr const char* Bake_Garage = "Bake_Garage";
    static constexpr const char* Bake_Harbour = "Bake_Harbour";
    static constexpr const char* Bake_OutFactory_Day = "Bake_OutFactory_Daylight";
    static constexpr const char* Bake_OutFactory_Night = "Bake_OutFactory_night";
    static constexpr const char* Bake_FactoryII = "Bake_FactoryII";

    /// The baked shooting scenes. `ShootScene` is not one of them.
    static constexpr std::array<std::string_view, 6> ShootFields = {
        Bake_Garage, Bake_Harbour, Bake_Military, Bake_OutFactory_Day, Bake_OutFactory_Night, Bake_FactoryII};

    /// Whether `cur` is one of `ShootFields`.
    static bool isShootingScene(std::string_view cur);
};
