#include "levels/DRSkills.h"

bool DRSkills::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRSkills::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                            std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRSkills::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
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
    if (!r.Finish(error))
        return false;
    return true;
}
