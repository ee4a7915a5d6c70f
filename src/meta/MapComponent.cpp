/*
 * Empty map operations, so their call order has no effect here.
 */
#include "meta/MapComponent.h"

void MapComponent::InitMap() {}

void MapComponent::InitMenuMap() {}

void MapComponent::InitAreaState() {}

void MapComponent::StartMapMove() {}
