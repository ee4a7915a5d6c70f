/*
 * Start-up's revive price hook, with an empty body that loads nothing.
 */
#include "meta/ResurrectionComponent.h"

void ResurrectionComponent::InitResurrectionData() {}
