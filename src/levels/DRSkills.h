/*
 * Holds one parsed row behind read-only accessors. The fields are written by readColumns, which
 * DataRow::parse calls after the id, so a row that has not been parsed reads as zeros and empty
 * strings.
 */
#pragma once
// One booster: texts, unlock level, the item it consumes and its unlock reward.
#include "levels/DataRow.h"

#include <string>

class DRSkills final : public DataRow
{
public:
    const std::string& Describe() const { return m_Describe; }
    int Skill_type() const { return m_Skill_type; }
    int Show_type() const { return m_Show_type; }
    int Open_type() const { return m_Open_type; }
    int Condition() const { return m_Condition; }
    const std::string& BtnName() const { return m_BtnName; }
    const std::string& Name() const { return m_Name; }
    int ItemId() const { return m_ItemId; }
    int UnlockRewardId() const { return m_UnlockRewardId; }
    int UnlockRewardNum() const { return m_UnlockRewardNum; }

private:
    void readColumns(DataRowReader& r) override;

    // The reading order in readColumns, not this declaration order, ties cells to fields; keeping
    // both the same makes them easy to compare.
    std::string m_Describe;
    int m_Skill_type = 0;
    int m_Show_type = 0;
    int m_Open_type = 0;
    int m_Condition = 0;
    std::string m_BtnName;
    std::string m_Name;
    int m_ItemId = 0;
    int m_UnlockRewardId = 0;
    int m_UnlockRewardNum = 0;
};
