#include "meta/TaskComponent.h"

void TaskComponent::InitTaskData() {}

void TaskComponent::AchieveTarget(TaskAchieveType, int) {}
