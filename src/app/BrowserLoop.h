#pragma once
// In a browser the page owns the loop: the game runs one frame per animation frame and RunGame
// returns at once. Elsewhere runsInBrowser() is false and the game runs its own loop.
#include <memory>

namespace platform {
class Engine;
}
class GameApplication;

bool runsInBrowser();
// Keeps the engine and the application for the page's lifetime and starts its frames; returns 0.
int handToBrowser(std::unique_ptr<platform::Engine> engine, std::unique_ptr<GameApplication> app);
