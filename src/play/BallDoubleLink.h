#pragma once
// The chain list: balls in order from the rear-most (element 0, the tail) to the front-most (the
// head). Every change is followed by RefreshAllBall, which re-derives the links and positions.
#include <cstddef>
#include <queue>
#include <vector>

class Ball;
class BallController;
struct BallRef;

class BallDoubleLink
{
public:
    BallDoubleLink();

    int Size() const { return static_cast<int>(_balls.size()); }
    bool Empty() const { return _balls.empty(); }
    // The element at a position, or nullptr outside the list.
    Ball* Get(int index) const;
    // The new ball becomes the element at that position (0 makes it the first).
    void Insert(int index, Ball* ball);
    void InsertFirst(Ball* ball) { Insert(0, ball); }
    void Delete(int index);
    // The position of a ball, or -1.
    int IndexOf(const Ball* ball) const;
    bool Contains(const Ball* ball) const { return IndexOf(ball) >= 0; }
    const std::vector<Ball*>& Balls() const { return _balls; }

    // Distinct type ids of the normal balls, first appearance from the tail.
    const std::vector<int>& Colors() const { return _colors; }

    // Links every ball to its neighbours, numbers them and sets the controller's tail and head.
    void RefreshAllBall(BallController& controller);
    void ResetAllBallPos();
    // Every ball of that type without a mask, from the head down to the tail.
    void FindAllSameColorBalls(std::queue<BallRef>& queue, int typeId) const;
    void ReleaseBallDatas();

private:
    std::vector<Ball*> _balls;
    std::vector<int> _colors;
};
