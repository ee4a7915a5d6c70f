/*
 * InitSkillData has an empty body, so calling it changes nothing.
 */
#include "play/SkillComponent.h"

void SkillComponent::InitSkillData() {}
