#pragma once
// A daily task or an activity box: what advances it, its target and rewards.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DRTask final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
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

    // Lookups over the numbered column groups (numbers start at 1). By number: the value of the
    // first pair with that number; by position: 0-based. Both throw GameFrameworkException.
    int NCount() const { return static_cast<int>(m_NArray.size()); }
    int GetN(int id) const;
    int GetNAt(int index) const;
    int RewardCount() const { return static_cast<int>(m_RewardArray.size()); }
    int GetReward(int id) const;
    int GetRewardAt(int index) const;
    int NumCount() const { return static_cast<int>(m_NumArray.size()); }
    int GetNum(int id) const;
    int GetNumAt(int index) const;

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);
    void generatePropertyArray();

    int m_Id = 0;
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
    std::vector<std::pair<int, int>> m_NArray;
    std::vector<std::pair<int, int>> m_RewardArray;
    std::vector<std::pair<int, int>> m_NumArray;
};
