#include "meta/AwardComponent.h"
