#pragma once
// The path and speed constants every ball shares: the running level's ball path and the speeds
// derived from the level. The level loading writes them; Ball inherits them, so they read as
// Ball::EndIndex, Ball::BallPath, ...
#include "levels/BallPathPoint.h"
#include "levels/RailConfig.h"

#include <vector>

struct BallPathValues
{
    // Per-level speeds: chain speed in path indices per fixed step, roll speed in degrees per second.
    static inline int BaseMoveSpeed = 5;
    static inline float BaseLerpRotateSpeed = 300.0f;
    static inline int SlowSpeed = 0;
    static inline float SlowRotateSpeed = 0.0f;

    // The running level's path: index 0 at the rail start, EndIndex at the hole.
    static inline std::vector<BallPathPoint> BallPath;
    static inline int HalfPath = 0;
    static inline int SupplyEndIndex = 0; // set by the game flow: BallRadiusIndex * the pop number
    static inline int EndIndex = 0;

    static inline float BallRadius = 0.96f;
    static inline int BallRadiusIndex = 96;
    static inline float CheckBallRadius = 1.44f;
    static inline float LerpMoveSpeed = 150.0f;
    static inline float BulletIntervalTime = 0.3f;
    static inline float BulletFlySpeed = 1000.0f;
    static inline int FairyMoveSpeedScale = 10;
    static inline int SkillEndBombIndex = 0;
    static inline float RuleIconExitTime = 4.0f;
    static inline int RuleExitTime = 5;
    static inline int SameColorBackSpeed = 0;
    static inline int ResurrectionSpeed = 30;
    static inline float ResurrectionRotate = 600.0f;
    static inline int Combox1BackSpeed = -15;
    static inline int Combox2BackSpeed = -17;
    static inline int Combox3BackSpeed = -19;
    static inline float BallHitMaxDistance = 1.44f;
    static inline float BallNeiborMinDistance = 1.152f;
    static inline int DeathHintIndex = 0;
    static inline int SupplyBallIndex = 960;
    static inline int InertiaRadiusIndex = 144;

    // Mass of a fired ball's body. The one-time force of BulletFlySpeed (1000) over one fixed step
    // of 1/60 s gives a speed of 1000 / 60 / mass; with 0.42 that is about 40 units per second, so a
    // shot crosses the board (about 20 units) in about half a second.
    static constexpr float BulletMass = 0.42f;

    // Sets the per-level speeds from the level's ball speed.
    static void InitBallSpeed(int ballSpeed);
    // Builds BallPath from a rail's sampled points and derives the path constants.
    static void GenerateBallPath(const std::vector<PathPointConfigData>& ballPath);
    static void ClearBallPath();
    // The last path index (EndIndex, or 0 for an empty path).
    static int LastPathIndex();

    // The sample a path index stands on (clamped into the path).
    static const BallPathPoint& PathPoint(int index);
    // Every value back to its start-up default (a new run in the same process).
    static void Reset();

    static inline float DividePathWidth = 0.01f; // spacing of the path samples in world units
};
