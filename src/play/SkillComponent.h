#pragma once
// The boosters: their rows of the "Skills" table and the pre-level boosters chosen for the next
// level.
#include "levels/DRSkills.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <map>
#include <vector>

class SkillComponent : public platform::FrameworkComponent
{
public:
    void InitSkillData();
    // The row of that booster, or nullptr.
    const DRSkills* GetSkillConfig(SkillType skillType) const;
    // The inventory item one use of the booster spends (None without a row).
    ItemType GetItemType(SkillType skillType) const;

    void SelectSkill(SkillType skillType);
    void UnSelectSkill(SkillType skillType);
    bool CheckHasSkill(SkillType skillType) const;
    void ClearSelectSkills() { _selectSkills.clear(); }
    const std::vector<SkillType>& GetPregameSkill() const { return _selectSkills; }
    // The booster the level just passed unlocks, or nullptr.
    const DRSkills* CheckUnlockProp() const;

private:
    std::map<SkillType, DRSkills> _skillDatas;
    std::vector<SkillType> _selectSkills;
};
