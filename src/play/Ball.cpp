#include "play/Ball.h"

#include "levels/BallPathBuilder.h"

void Ball::InitBallSpeed(int ballSpeed)
{
    BaseMoveSpeed = ballSpeed;
    BaseLerpRotateSpeed = static_cast<float>(ballSpeed) * 60.0f;
    SlowSpeed = ballSpeed / 2;
    SlowRotateSpeed = BaseLerpRotateSpeed * 0.5f;
    SameColorBackSpeed = -15;
    ResurrectionSpeed = 30;
    ResurrectionRotate = 600.0f;
    Combox1BackSpeed = -15;
    Combox2BackSpeed = -17;
    Combox3BackSpeed = -19;
}

void Ball::GenerateBallPath(const std::vector<PathPointConfigData>& ballPath)
{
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
    SlowRotateSpeed = BaseLerpRotateSpeed * 0.5f;
    DeathHintIndex = m.DeathHintIndex;
    InertiaRadiusIndex = static_cast<int>(static_cast<float>(BallRadiusIndex) * 1.5f);
}

void Ball::ClearBallPath()
{
    BallPath = {};
}
