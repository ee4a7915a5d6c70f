#include "levels/DRTask.h"

#include "platform/framework/GameFrameworkException.h"

bool DRTask::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRTask::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                          std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRTask::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    m_Type = r.ReadInt();
    m_Taskid = r.ReadInt();
    m_TaskName = r.ReadString();
    m_Content = r.ReadString();
    m_Open = r.ReadInt();
    m_Tasktype = r.ReadInt();
    m_N1 = r.ReadInt();
    m_N2 = r.ReadInt();
    m_N3 = r.ReadInt();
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
    if (!r.Finish(error))
        return false;
    generatePropertyArray();
    return true;
}

void DRTask::generatePropertyArray()
{
    m_NArray = {{1, m_N1}, {2, m_N2}, {3, m_N3}};
    m_RewardArray = {{1, m_Reward1}, {2, m_Reward2}, {3, m_Reward3}};
    m_NumArray = {{1, m_Num1}, {2, m_Num2}, {3, m_Num3}};
}

int DRTask::GetN(int id) const
{
    for (const auto& [number, value] : m_NArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetN with invalid id '" + std::to_string(id) + "'.");
}

int DRTask::GetNAt(int index) const
{
    if (index < 0 || index >= NCount())
        throw platform::GameFrameworkException("GetNAt with invalid index '" + std::to_string(index) + "'.");
    return m_NArray[static_cast<std::size_t>(index)].second;
}

int DRTask::GetReward(int id) const
{
    for (const auto& [number, value] : m_RewardArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetReward with invalid id '" + std::to_string(id) + "'.");
}

int DRTask::GetRewardAt(int index) const
{
    if (index < 0 || index >= RewardCount())
        throw platform::GameFrameworkException("GetRewardAt with invalid index '" + std::to_string(index) +
                                               "'.");
    return m_RewardArray[static_cast<std::size_t>(index)].second;
}

int DRTask::GetNum(int id) const
{
    for (const auto& [number, value] : m_NumArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetNum with invalid id '" + std::to_string(id) + "'.");
}

int DRTask::GetNumAt(int index) const
{
    if (index < 0 || index >= NumCount())
        throw platform::GameFrameworkException("GetNumAt with invalid index '" + std::to_string(index) +
                                               "'.");
    return m_NumArray[static_cast<std::size_t>(index)].second;
}
