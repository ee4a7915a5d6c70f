#pragma once
// A grass decoration to show beside the rail: GrassEntityData, kept with the other show records.
#include "shell/EntityData.h"
