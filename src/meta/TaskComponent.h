#pragma once
// Daily tasks and activity points.
#include "meta/TaskAchieveType.h"
#include "platform/framework/FrameworkComponent.h"

class TaskComponent : public platform::FrameworkComponent
{
public:
    void InitTaskData();
    // Reports an achievement: every unclaimed task of that kind advances by num.
    void AchieveTarget(TaskAchieveType taskAchieveType, int num);
};
