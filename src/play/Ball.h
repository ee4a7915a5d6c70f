#pragma once
// The marble. For now this holds the path and speed constants every chain ball shares; the ball
// entity's logic (states, covers, collisions) is added to this class later.
#include "levels/BallPathPoint.h"
#include "levels/RailConfig.h"

#include <vector>

class Ball
{
public:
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

    // Sets the per-level speeds from the level's ball speed.
    static void InitBallSpeed(int ballSpeed);
    // Builds BallPath from a rail's sampled points and derives the path constants.
    static void GenerateBallPath(const std::vector<PathPointConfigData>& ballPath);
    static void ClearBallPath();

private:
    static inline float DividePathWidth = 0.01f;
};
