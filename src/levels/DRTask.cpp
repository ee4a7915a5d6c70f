/*
 * Reads the task columns in file order, then copies the numbered ones into arrays for lookup by
 * number.
 */
#include "levels/DRTask.h"

void DRTask::readColumns(DataRowReader& r)
{
    m_Type = r.ReadInt();
    m_Taskid = r.ReadInt();
    m_TaskName = r.ReadString();
    m_Content = r.ReadString();
    m_Open = r.ReadInt();
    m_Tasktype = r.ReadInt();
    m_N1 = r.ReadInt();
    m_N2 = r.ReadInt();
    m_N3 = r.ReadInt();
    // Reward and number cells alternate in the file, so they cannot be read group by group.
    m_Reward1 = r.ReadInt();
    m_Num1 = r.ReadInt();
    m_Reward2 = r.ReadInt();
    m_Num2 = r.ReadInt();
    m_Reward3 = r.ReadInt();
    m_Num3 = r.ReadInt();
    m_Double = r.ReadInt();
    m_Doubletype = r.ReadInt();
    m_Jump = r.ReadInt();
    m_Parameters = r.ReadInt();
}

void DRTask::generatePropertyArray()
{
    // List order sets the lookup number: m_N1 comes first, so GetN(1) returns it.
    m_NArray.Assign({m_N1, m_N2, m_N3});
    m_RewardArray.Assign({m_Reward1, m_Reward2, m_Reward3});
    m_NumArray.Assign({m_Num1, m_Num2, m_Num3});
}
