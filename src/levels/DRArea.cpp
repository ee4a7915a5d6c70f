#include "levels/DRArea.h"

#include "platform/framework/GameFrameworkException.h"

bool DRArea::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRArea::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                          std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRArea::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    r.SkipRemark();
    m_ShowImg = r.ReadString();
    m_AreaName = r.ReadString();
    m_MinLv = r.ReadInt();
    m_MaxLv = r.ReadInt();
    m_Stars = r.ReadInt();
    m_Star1 = r.ReadInt();
    m_Star1Item = r.ReadString();
    m_Star1Num = r.ReadString();
    m_Star2 = r.ReadInt();
    m_Star2Item = r.ReadString();
    m_Star2Num = r.ReadString();
    m_Star3 = r.ReadInt();
    m_Star3Item = r.ReadString();
    m_Star3Num = r.ReadString();
    if (!r.Finish(error))
        return false;
    generatePropertyArray();
    return true;
}

void DRArea::generatePropertyArray()
{
    m_StarArray = {{1, m_Star1}, {2, m_Star2}, {3, m_Star3}};
}

int DRArea::GetStar(int id) const
{
    for (const auto& [number, value] : m_StarArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetStar with invalid id '" + std::to_string(id) + "'.");
}

int DRArea::GetStarAt(int index) const
{
    if (index < 0 || index >= StarCount())
        throw platform::GameFrameworkException("GetStarAt with invalid index '" + std::to_string(index) +
                                               "'.");
    return m_StarArray[static_cast<std::size_t>(index)].second;
}
