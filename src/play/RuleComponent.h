#pragma once
// The chain rules the current level allows (slow, pause, back), and the random pick of one for a new
// marker.
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <vector>

class RuleComponent : public platform::FrameworkComponent
{
public:
    // Entries 0, 1, 2 switch slow, pause and back on (1); an array shorter than 3 allows none.
    void SetCurLevelRule(const std::vector<int>& rule);
    void ReleaseLevelRule();
    // None when the level allows no rule, else one of them picked uniformly.
    EffectRuleType GetCurRule() const;
    const std::vector<EffectRuleType>& RuleTypes() const { return _ruleTypes; }

private:
    std::vector<EffectRuleType> _ruleTypes;
};
