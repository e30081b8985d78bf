#pragma once

/// The flags of a target row's `Attrib`. A row with none of them is immortal.
struct TargetAttribs {
    enum Flag : int {
        ExistAlways = 0,
        ExistByRound = 1,    ///< On its own: never shown.
        DeadNextRound = 2,   ///< Hits cost it life, and once dead it is gone at the next show.
        IsPenetrative = 4,   ///< Hits cost it life, and arrows fly on through it.
        RebornNextRound = 8, ///< Once dead, it is back with all its life at the next show.
        Limit_Distance_1 = 16,
        Limit_Distance_2 = 32,
        Limit_Distance_3 = 48,
        ShowRandomOne = 64, ///< Once all such targets of a round are down, they stand up one a show.
        AutoPlay = 128,     ///< On its own: the control animation plays as soon as the target wakes.
    };
};

struct TargetAttriExt {
    /// Every bit of `test` is set in `flag`.
    static constexpr bool check(int flag, int test) { return (flag & test) == test; }
};

/// What follows a target's death: its row's `DieRule`.
enum class TargetDieAttribs {
    Do_Nothing = 0,
    ImmediatelyReborn = 1, ///< Its successor is built and stays parked.
    NextRoundReborn = 2,   ///< Its successor takes its place at the next show.
    NextAlways = 4,        ///< A fresh copy joins round 0.
};

/// What a target can be asked to play. Each name is also the name of the clip.
enum class TargetObjAniState { idle, reaction, hit, death, wait, explorsion };

/// The events for which a target has sounds and effects.
enum class TargetEffStatus { Active, Hit, HitBase, Death };

enum class TrackDis_Status { None, Short_1, Short_2, Short_3 };
