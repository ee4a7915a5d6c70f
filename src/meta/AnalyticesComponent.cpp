/*
 * Start-up's analytics hook, with an empty body: calling it sends nothing.
 */
#include "meta/AnalyticesComponent.h"

void AnalyticesComponent::InitAnalytices() {}
