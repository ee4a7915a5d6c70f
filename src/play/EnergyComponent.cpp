#include "play/EnergyComponent.h"
