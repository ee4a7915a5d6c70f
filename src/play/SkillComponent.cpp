/*
 * Copies the booster rows into a map at start-up and answers lookups from it, so InitSkillData
 * must run before the row queries find anything. The list of chosen boosters is separate and works
 * without the table.
 */
#include "play/SkillComponent.h"

#include "levels/LevelComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>

void SkillComponent::InitSkillData()
{
    _skillDatas.clear();
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRSkills>() : nullptr;
    if (table == nullptr)
        return;
    // Ids run from 0 up to and including EnergyShoot; an id without a row gets no entry and later
    // reads as null.
    for (int id = 0; id <= static_cast<int>(SkillType::EnergyShoot); ++id)
        if (const DRSkills* row = table->GetDataRow(id))
            _skillDatas.emplace(static_cast<SkillType>(id), *row);
}

const DRSkills* SkillComponent::GetSkillConfig(SkillType skillType) const
{
    auto it = _skillDatas.find(skillType);
    return it == _skillDatas.end() ? nullptr : &it->second;
}

ItemType SkillComponent::GetItemType(SkillType skillType) const
{
    const DRSkills* row = GetSkillConfig(skillType);
    return row != nullptr ? static_cast<ItemType>(row->ItemId()) : ItemType::None;
}

void SkillComponent::SelectSkill(SkillType skillType)
{
    // Choosing a booster twice keeps one entry, so the list holds no duplicates.
    if (!CheckHasSkill(skillType))
        _selectSkills.push_back(skillType);
}

void SkillComponent::UnSelectSkill(SkillType skillType)
{
    _selectSkills.erase(std::remove(_selectSkills.begin(), _selectSkills.end(), skillType),
                        _selectSkills.end());
}

bool SkillComponent::CheckHasSkill(SkillType skillType) const
{
    return std::find(_selectSkills.begin(), _selectSkills.end(), skillType) != _selectSkills.end();
}

const DRSkills* SkillComponent::CheckUnlockProp() const
{
    LevelComponent* level = GameEntry::Level();
    if (level == nullptr)
        return nullptr;
    const int passed = level->PassedLevelId();
    // The map is ordered by skill type, so if two rows share a condition, the lower type is
    // returned.
    for (const auto& [type, row] : _skillDatas)
        if (row.Condition() == passed)
            return &row;
    return nullptr;
}
