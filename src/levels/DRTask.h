/*
 * Holds one parsed task row and offers its numbered columns in two ways: as single values and as
 * groups looked up by number or position. readColumns fills the single values first;
 * generatePropertyArray then copies them into the groups, and DataRow::parse runs it only when the
 * whole row parsed. Before that the groups are empty, so their counts are 0 and lookups throw.
 */
#pragma once
// A daily task or an activity box: what advances it, its target and rewards.
#include "levels/DataRow.h"

#include <string>

class DRTask final : public DataRow
{
public:
    int Type() const { return m_Type; }
    int Taskid() const { return m_Taskid; }
    const std::string& TaskName() const { return m_TaskName; }
    const std::string& Content() const { return m_Content; }
    int Open() const { return m_Open; }
    int Tasktype() const { return m_Tasktype; }
    int N1() const { return m_N1; }
    int N2() const { return m_N2; }
    int N3() const { return m_N3; }
    int Reward1() const { return m_Reward1; }
    int Num1() const { return m_Num1; }
    int Reward2() const { return m_Reward2; }
    int Num2() const { return m_Num2; }
    int Reward3() const { return m_Reward3; }
    int Num3() const { return m_Num3; }
    int Double() const { return m_Double; }
    int Doubletype() const { return m_Doubletype; }
    int Jump() const { return m_Jump; }
    int Parameters() const { return m_Parameters; }

    // Lookups over the numbered column groups (see NumberedColumns).
    int NCount() const { return m_NArray.Count(); }
    // Counts from 1 while GetNAt counts from 0, so GetN(1), GetNAt(0) and N1() give the same value
    // once the row has parsed.
    int GetN(int id) const { return m_NArray.Get(id); }
    int GetNAt(int index) const { return m_NArray.GetAt(index); }
    int RewardCount() const { return m_RewardArray.Count(); }
    int GetReward(int id) const { return m_RewardArray.Get(id); }
    int GetRewardAt(int index) const { return m_RewardArray.GetAt(index); }
    int NumCount() const { return m_NumArray.Count(); }
    int GetNum(int id) const { return m_NumArray.Get(id); }
    int GetNumAt(int index) const { return m_NumArray.GetAt(index); }

private:
    void readColumns(DataRowReader& r) override;
    void generatePropertyArray() override;

    int m_Type = 0;
    int m_Taskid = 0;
    std::string m_TaskName;
    std::string m_Content;
    int m_Open = 0;
    int m_Tasktype = 0;
    int m_N1 = 0;
    int m_N2 = 0;
    int m_N3 = 0;
    int m_Reward1 = 0;
    int m_Num1 = 0;
    int m_Reward2 = 0;
    int m_Num2 = 0;
    int m_Reward3 = 0;
    int m_Num3 = 0;
    int m_Double = 0;
    int m_Doubletype = 0;
    int m_Jump = 0;
    int m_Parameters = 0;
    // The label goes into the exception text, so it has to match the accessor: "N" yields "GetN
    // with invalid id '4'.".
    NumberedColumns m_NArray{"N"};
    NumberedColumns m_RewardArray{"Reward"};
    NumberedColumns m_NumArray{"Num"};
};
