/*
 * Start-up's task hook, with an empty body that changes nothing.
 */
#include "meta/TaskComponent.h"

void TaskComponent::InitTaskData() {}
