#pragma once
// The scrolling island map of the menu.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class MapComponent : public platform::FrameworkComponent
{
public:
    void InitMap();
    void InitMenuMap();
    void InitAreaState();
    void StartMapMove();
};
