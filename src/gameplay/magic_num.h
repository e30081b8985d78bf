#pragma once

#include "engine/math/vector.h"

/// The tuning numbers that the parts of a match share. Times are seconds, angles degrees.
struct MagicNum {
    // The arrow
    static constexpr float ARROW_FLIGHT_ROTATE_SPEED = 3;
    static constexpr float ARROW_FLIGHT_GRAVITY = -30;
    static constexpr float ARROW_FLY_MAXIMUM_SOUND = 50;
    static constexpr float WIND_FACTOR_IN_REALITY = 0.526f;
    /// How far behind the farthest target a shot can still land.
    static constexpr float MISS_TARGET_OFSSET = 130;

    // The camera that follows the arrow
    static constexpr float TRACTOR_FACTOR = 0.1f;
    static constexpr float TRACT_CAMERA_OFFSET_HEIGHT = 2;
    static constexpr float TRACT_CAMERA_OFFSET_Z = -10;
    static constexpr float TRACK_DISTANCE = 30;
    static constexpr float TRACK_CAMERA_START_DELAY = 0.2f;
    static constexpr float TRACK_CAMERA_TRACK_DURATION = 1.5f;
    static constexpr float TRACK_CAMERA_MISS_TARGET_DURATION = 0.6f;
    static constexpr float TRACK_CAMERA_TREASURE = 0.1f;
    static constexpr float Camera_Height = 0;

    // Drawing and aiming
    static constexpr float DRAW_CAMERA_FOV = 34;
    /// The frames that the loose takes after its first.
    static constexpr int BOW_LOOSE_FRAME = 3;
    /// The magnifier shows within `In` target radii of a target, and stays until `Out`.
    static constexpr float Render_Disappear_Radio_In = 1.5f;
    static constexpr float Render_Disappear_Radio_Out = 3.5f;
    /// In crosshair radii.
    static constexpr float Finger_AimCenter_Distance = 6;
    static constexpr float AIM_MAX_ROTATE_SPEED = 0.5f;
    /// How far in front of the eye the spark of a full draw shows.
    static constexpr float ShootReadySpark = 3.5f;
    static constexpr float CrossHair_Radius = 0.1f;
    static constexpr int UI_ASSISTANT_MOVEX = 20;

    // The pace of a match
    static constexpr float Min_AUDIO_INVERVAL = 0.07f;
    static constexpr float ExplodeTime = 1.3f;
    static constexpr float MatchEndTime = 1.3f;
    static constexpr float BulletTimeScale = 0.05f;
    static constexpr float BulletTimeDuration = 1;
    /// Slow motion rewards a shot that reaches its last target after more hits than this.
    static constexpr int BulletTimeMinNum = 5;

    /// Which way the shooter faces on the current field.
    static inline engine::Vec3 ShooterInitAngle{0, 0, 0};
    static inline engine::Vec3 BulletHitOffset{0, 0, 7};
    /// Where enemies' bullets fly to: `BulletHitOffset` from the shooter.
    static inline engine::Vec3 BulletHitPos{0, 0, 7};
};
