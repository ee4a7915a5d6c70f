#include "levels/DRScore.h"

bool DRScore::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRScore::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                           std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRScore::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    r.SkipRemark();
    m_Type = r.ReadInt();
    m_Name = r.ReadString();
    m_Score = r.ReadInt();
    if (!r.Finish(error))
        return false;
    return true;
}
