#pragma once
// The energy meter filled by cleared balls.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class EnergyComponent : public platform::FrameworkComponent
{
public:

};
