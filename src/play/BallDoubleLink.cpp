/*
 * Keeps the chain's balls in one ordered vector and derives from it the neighbour links, indices,
 * colours and the controller's two ends. Insert and Delete change only the vector, so the links on
 * the balls are stale until RefreshAllBall has run. Balls are held by plain pointer and are not
 * deleted here.
 */
#include "play/BallDoubleLink.h"

#include "play/Ball.h"
#include "play/BallController.h"

#include <algorithm>

BallDoubleLink::BallDoubleLink()
{
    // A chain seldom holds more than a few hundred balls; relinking then never allocates.
    _balls.reserve(512);
    _colors.reserve(16);
}

Ball* BallDoubleLink::Get(int index) const
{
    if (index < 0 || index >= Size())
        return nullptr;
    return _balls[static_cast<std::size_t>(index)];
}

void BallDoubleLink::Insert(int index, Ball* ball)
{
    // An index past either end is clamped: with 3 balls, 9 appends at position 3.
    index = std::clamp(index, 0, Size());
    _balls.insert(_balls.begin() + index, ball);
}

void BallDoubleLink::Delete(int index)
{
    if (index < 0 || index >= Size())
        return;
    _balls.erase(_balls.begin() + index);
}

int BallDoubleLink::IndexOf(const Ball* ball) const
{
    auto it = std::find(_balls.begin(), _balls.end(), ball);
    return it == _balls.end() ? -1 : static_cast<int>(it - _balls.begin());
}

void BallDoubleLink::RefreshAllBall(BallController& controller)
{
    // Colours are rebuilt from nothing, so one whose last ball left drops out.
    _colors.clear();
    Ball* previous = nullptr;
    for (std::size_t i = 0; i < _balls.size(); ++i) {
        Ball* b = _balls[i];
        b->Preball = previous;
        b->BallIndex = static_cast<int>(i);
        if (i == 0) {
            b->IsTail = true;
            controller.CurTailBall = b;
        } else {
            b->IsTail = false;
            // Each ball completes the forward link of the one behind it; the head gets its null
            // after the loop.
            previous->Nextball = b;
        }
        if (b->IsNormal() && std::find(_colors.begin(), _colors.end(), b->TypeId()) == _colors.end())
            _colors.push_back(b->TypeId());
        previous = b;
    }
    // An empty list skips this block.
    if (previous != nullptr) {
        controller.CurHeadBall = previous;
        previous->Nextball = nullptr;
        controller.HeadBallIndex = previous->CurPosIndex;
    }
}

void BallDoubleLink::ResetAllBallPos()
{
    for (Ball* b : _balls)
        b->ResetPosition();
}

void BallDoubleLink::FindAllSameColorBalls(std::queue<BallRef>& queue, int typeId) const
{
    for (auto it = _balls.rbegin(); it != _balls.rend(); ++it)
        if ((*it)->TypeId() == typeId && (*it)->MaskNum() <= 0)
            queue.push(BallRef::of(*it));
}

void BallDoubleLink::ReleaseBallDatas()
{
    _balls.clear();
    _colors.clear();
}
