#pragma once

struct EventsEnum {
    /// The data files are installed.
    static constexpr const char* STARTUP = "startup";
};

/// The names of the notifications. One has no body or type unless it says so.
struct UMessage {
    /// The tables have been read.
    static constexpr const char* ConfigReaded = "cred";
    /// The lobby's screen is there.
    static constexpr const char* GameUI = "ready";
    /// Opens the quit dialog.
    static constexpr const char* QuitView = "quit";

    // Recorded matches
    static constexpr const char* RecUI = "wready";
    static constexpr const char* RecAll = "reca";
    static constexpr const char* RecOne = "reco";
    /// The body is a path, as a `std::string`.
    static constexpr const char* RecStart = "recs";

    // A match
    static constexpr const char* ShootReady = "sready";
    /// The player abandons the match.
    static constexpr const char* ShootEnd = "free";
    /// The body is the explosion's seconds, as a `float`.
    static constexpr const char* Explode = "ex";
    static constexpr const char* Relife = "Relife";
    static constexpr const char* MatchEnd = "MatchEnd";
    static constexpr const char* RoundTimeUp = "RoundTimeUp";
    static constexpr const char* BulletHit = "BulletHit";
    static constexpr const char* HitHostage = "HitHostage";

    // The loading overlay
    /// The body is `MUTE`, as a `std::string`; the type is `Show` or `Hide`.
    static constexpr const char* LoadingView = "loading";
    /// The body is the progress, as a `float`.
    static constexpr const char* LoadingPro = "loadpro";
    /// The type is `MUTE` or `UNMUTE`.
    static constexpr const char* LoadingMute = "loadmute";

    // Bodies and types
    static constexpr const char* MUTE = "mute";
    static constexpr const char* UNMUTE = "unmute";
    static constexpr const char* Show = "in";
    static constexpr const char* Hide = "out";
};
