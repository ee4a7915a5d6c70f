/*
 * Skips the remark cell, then reads ten columns by position, so the order of the calls decides
 * which cell each field gets.
 */
#include "levels/DRSkills.h"

void DRSkills::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_Describe = r.ReadString();
    m_Skill_type = r.ReadInt();
    m_Show_type = r.ReadInt();
    m_Open_type = r.ReadInt();
    m_Condition = r.ReadInt();
    m_BtnName = r.ReadString();
    m_Name = r.ReadString();
    m_ItemId = r.ReadInt();
    m_UnlockRewardId = r.ReadInt();
    m_UnlockRewardNum = r.ReadInt();
}
