/*
 * Fills, reads and resets the static values that the running level's balls share. InitBallSpeed
 * derives the speeds from the level's ball speed; GenerateBallPath samples the rail into BallPath
 * and derives the index constants from the sample count. Everything is static, so a new level
 * overwrites the last one's values, and Reset puts the start-up defaults back.
 */
#include "levels/BallPathValues.h"

#include "levels/BallPathBuilder.h"

#include <algorithm>

void BallPathValues::InitBallSpeed(int ballSpeed)
{
    BaseMoveSpeed = ballSpeed;
    BaseLerpRotateSpeed = static_cast<float>(ballSpeed) * 60.0f;
    // Integer division: a speed of 5 gives 2, and 1 gives 0.
    SlowSpeed = ballSpeed / 2;
    SlowRotateSpeed = BaseLerpRotateSpeed * 0.5f;
    SameColorBackSpeed = -15;
    ResurrectionSpeed = 30;
    ResurrectionRotate = 600.0f;
    Combox1BackSpeed = -15;
    Combox2BackSpeed = -17;
    Combox3BackSpeed = -19;
}

void BallPathValues::GenerateBallPath(const std::vector<PathPointConfigData>& ballPath)
{
    // 0.96 / 0.01 gives 96 samples per radius; Measure and the supply and inertia indices below
    // build on it.
    BallRadiusIndex = static_cast<int>(BallRadius / DividePathWidth);
    BallPath = BallPathBuilder::Build(ballPath, DividePathWidth, BallRadius);
    const BallPathMetrics m = BallPathBuilder::Measure(static_cast<int>(BallPath.size()), BallRadiusIndex);
    HalfPath = m.HalfPath;
    EndIndex = m.EndIndex;
    SkillEndBombIndex = m.SkillEndBombIndex;
    CheckBallRadius = BallRadius * 1.5f;
    BallHitMaxDistance = BallRadius * 1.5f;
    BallNeiborMinDistance = BallRadius * 1.2f;
    SupplyBallIndex = BallRadiusIndex * 10;
    // The same formula as in InitBallSpeed, so either of the two may run first.
    SlowRotateSpeed = BaseLerpRotateSpeed * 0.5f;
    DeathHintIndex = m.DeathHintIndex;
    InertiaRadiusIndex = static_cast<int>(static_cast<float>(BallRadiusIndex) * 1.5f);
}

void BallPathValues::ClearBallPath()
{
    // Only the samples go: EndIndex and the other derived indices keep the old path's values.
    BallPath = {};
}

int BallPathValues::LastPathIndex()
{
    return BallPath.empty() ? 0 : static_cast<int>(BallPath.size()) - 1;
}

const BallPathPoint& BallPathValues::PathPoint(int index)
{
    static const BallPathPoint s_none{};
    // Must come before the clamp, whose upper bound would be -1 for an empty path, below its lower
    // bound.
    if (BallPath.empty())
        return s_none;
    index = std::clamp(index, 0, static_cast<int>(BallPath.size()) - 1);
    return BallPath[static_cast<std::size_t>(index)];
}

// Repeats the initialisers in the header, so a default changed there must change here too.
void BallPathValues::Reset()
{
    BaseMoveSpeed = 5;
    BaseLerpRotateSpeed = 300.0f;
    SlowSpeed = 0;
    SlowRotateSpeed = 0.0f;
    BallPath = {};
    HalfPath = 0;
    SupplyEndIndex = 0;
    EndIndex = 0;
    BallRadius = 0.96f;
    BallRadiusIndex = 96;
    CheckBallRadius = 1.44f;
    LerpMoveSpeed = 150.0f;
    BulletIntervalTime = 0.3f;
    BulletFlySpeed = 1000.0f;
    FairyMoveSpeedScale = 10;
    SkillEndBombIndex = 0;
    RuleIconExitTime = 4.0f;
    RuleExitTime = 5;
    SameColorBackSpeed = 0;
    ResurrectionSpeed = 30;
    ResurrectionRotate = 600.0f;
    Combox1BackSpeed = -15;
    Combox2BackSpeed = -17;
    Combox3BackSpeed = -19;
    BallHitMaxDistance = 1.44f;
    BallNeiborMinDistance = 1.152f;
    DeathHintIndex = 0;
    SupplyBallIndex = 960;
    InertiaRadiusIndex = 144;
}
