/*
 * Turns a level's three switches into a list of allowed rules and draws one from it. The list is
 * emptied first, so a short array also drops the previous level's rules.
 */
#include "play/RuleComponent.h"

#include "play/ChainServices.h"

void RuleComponent::SetCurLevelRule(const std::vector<int>& rule)
{
    _ruleTypes.clear();
    if (rule.size() < 3)
        return;
    if (rule[0] == 1)
        _ruleTypes.push_back(EffectRuleType::Slow);
    if (rule[1] == 1)
        _ruleTypes.push_back(EffectRuleType::Pause);
    if (rule[2] == 1)
        _ruleTypes.push_back(EffectRuleType::Back);
}

void RuleComponent::ReleaseLevelRule()
{
    _ruleTypes.clear();
}

EffectRuleType RuleComponent::GetCurRule() const
{
    if (_ruleTypes.empty())
        return EffectRuleType::None;
    // Switches 1, 0, 1 leave Slow and Back in the list, so the index must be 0 or 1; it is used
    // unchecked.
    const int i = ChainServices::Get().RandomRange(0, static_cast<int>(_ruleTypes.size()));
    return _ruleTypes[static_cast<std::size_t>(i)];
}
