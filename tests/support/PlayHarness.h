#pragma once
// Helpers for tests that play a level through the whole application: the running game, its chain
// and shooter, stepping to a game state, waiting for the shooter, aiming at chain balls through a
// touch, and the flow's screens.
#include "support/AppHarness.h"

#include "platform/engine/Math.h"
#include "shell/SharedTypes.h"

#include <string>
#include <vector>

class Ball;
class BallController;
class Shooter;
class SurvivalGame;
class Autoplay;

class PlayHarness
{
public:
    explicit PlayHarness(AppHarness& app) : _app(app) {}

    AppHarness& app() const { return _app; }

    // The game of the main procedure, or nullptr outside a level.
    SurvivalGame* game() const;
    GameState state() const;
    BallController* controller() const;
    Shooter* shooter() const;
    // The bot, when the harness was started with autoplay.
    Autoplay* bot() const;

    // Steps until the game's current state is `state`.
    bool stepUntilState(GameState state, int maxFrames);
    // Steps to the first frame of play with both bullets on the shooter.
    bool stepToPlay(int maxFrames = 1800);
    // Steps until the shooter can fire.
    bool stepUntilCanShoot(int maxFrames = 120);

    // The type ids of the chain from the tail to the head.
    std::vector<int> chainTypes() const;
    // A chain ball that is on the board and can be hit (collider on, on screen), from the head back;
    // nullptr when none.
    Ball* visibleChainBall(int fromHead = 0) const;

    // Taps the board at a world point through the game camera (a shot in play).
    void tapWorld(platform::Vec3 world);
    // Taps the shooter (a bullet swap).
    void tapShooter();
    // Fires at a world point once the shooter is ready; false when it never got ready or the shot
    // did not leave.
    bool shootAt(platform::Vec3 world);

    // Names of the open forms, newest first ("GameForm", "GameVictoryForm" ...).
    bool formOpen(const std::string& name) const;
    // Waits for the form and presses the button at that path below it.
    bool pressWhenOpen(const std::string& formName, const std::string& path, int maxFrames = 600);

private:
    AppHarness& _app;
};
