#pragma once
// The screen's aspect relative to 16:9 portrait, which scales the game camera.
#include "platform/framework/FrameworkComponent.h"

class ScreenFitComponent : public platform::FrameworkComponent
{
public:
    float GameRatio = 1;
    float BaseCameraSize = 9.5f;

    void InitGameRatio();
    // Computes the ratio for an explicit screen size (the preload and tests use it).
    void InitGameRatio(float screenWidth, float screenHeight);
    float CameraSize() const { return BaseCameraSize * GameRatio; }
};
