/*
 * Turns the screen size into the factor that CameraSize() multiplies by.
 */
#include "shell/ScreenFitComponent.h"

#include "platform/engine/Engine.h"

void ScreenFitComponent::InitGameRatio()
{
    platform::Vec2 size = platform::Engine::instance().backend().screenSize();
    InitGameRatio(size.x, size.y);
}

void ScreenFitComponent::InitGameRatio(float screenWidth, float screenHeight)
{
    BaseCameraSize = 9.5f;
    // 1080 x 1920 gives about 1; 1080 x 2400 about 1.25.
    GameRatio = screenHeight / (screenWidth * 1.777778f);
}
