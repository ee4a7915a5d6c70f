#pragma once
// Daily tasks and activity points.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class TaskComponent : public platform::FrameworkComponent
{
public:
    void InitTaskData();
};
