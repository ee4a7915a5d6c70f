#pragma once
// What the chain controller needs from the game that runs the level: the queue of chain balls still
// to enter the rail, the bullet pipeline, the game state and the level's goal. SurvivalGame
// implements it; tests use a small fake.
#include "shell/SharedTypes.h"

#include <vector>

class Ball;
class BallData;

class IChainGame
{
public:
    virtual ~IChainGame() = default;

    // The next chain ball to put on the rail (taken off the queue), or nullptr when none is left.
    virtual Ball* GetMoveBall() = 0;
    // Chain balls created but not yet on the rail.
    virtual int NeedShowBallsCount() const = 0;
    // One more chain ball went onto the rail (the game's HasShowBallsCount).
    virtual void AddHasShowBallsCount() = 0;
    // A ball pushed back off the rail start: create it again from its record; it must be the next
    // ball GetMoveBall hands out.
    virtual void BackMoveBall(const BallData& ballData) = 0;
    // A ball pushed back off the rail start is still being shown again: it is owed to the rail.
    virtual bool HasBallsComingBack() const { return false; }
    // The level's goal is met. The controller calls it once per level.
    virtual void GameVictory() = 0;
    virtual void PlayGameAnimation(GameHintState gameHintState) = 0;
    // The chain's colours changed (type ids of its normal balls, tail first).
    virtual void CheckRefreshBullets(const std::vector<int>& colors) = 0;
    // The next bullet for those colours, or nullptr.
    virtual Ball* GetBullet(const std::vector<int>& colors) = 0;
    virtual int PopNum() const = 0;
    virtual GameState CurGameState() const = 0;
    virtual ::TargetType CurTargetType() const = 0;
    // GameOver of the game: it has ended and returns to the menu.
    virtual bool IsGameOver() const = 0;
};
