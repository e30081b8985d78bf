#pragma once

/// Flags: what the shooter needs before the first shot.
enum class Shoot_Res_Status {
    None = 0,
    Arm_Loaded = 1,
    Bow_Loaded = 2,
    Crosshair_Loaded = 4,
    Arrow_Loaded = 8,
    AttendAnim = 16, ///< The field's intro has ended or was skipped.
    All_Done = 31
};

struct Shoot_ResCls {
    /// Whether all of `totest` is set.
    static constexpr bool check(Shoot_Res_Status flags, Shoot_Res_Status totest) {
        return set(flags, totest) == flags;
    }
    static constexpr Shoot_Res_Status set(Shoot_Res_Status flags, Shoot_Res_Status totest) {
        return Shoot_Res_Status(int(flags) | int(totest));
    }
    static constexpr Shoot_Res_Status clear(Shoot_Res_Status flags, Shoot_Res_Status clear) {
        return Shoot_Res_Status(int(flags) & ~int(clear));
    }
};
