/*
 * Empty life operations: neither call changes or checks a life count.
 */
#include "meta/LifeComponent.h"

void LifeComponent::InitLife() {}

void LifeComponent::UseLife() {}
