#include "play/RuleComponent.h"
