#pragma once
// Shared by the chain tests and the chain benchmark.
#include "play/Ball.h"
#include "play/BallController.h"

// Reaches the controller's list for building chains in place.
class BallControllerTestAccess
{
public:
    // Appends the ball as the new head and relinks.
    static void AppendHead(BallController& c, Ball& ball)
    {
        ball.SetBallController(&c);
        c._allBalls.Insert(c._allBalls.Size(), &ball);
        c.refreshAllBall();
    }
    static void Relink(BallController& c) { c.refreshAllBall(); }
    static void SetPhase(BallController& c, TailBallState s)
    {
        c._curTailBallState = c._nextTailBallState = s;
    }
};
