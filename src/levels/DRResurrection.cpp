#include "levels/DRResurrection.h"

bool DRResurrection::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRResurrection::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex,
                                  std::size_t length, std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRResurrection::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    m_Times = r.ReadInt();
    m_Money = r.ReadInt();
    m_Price = r.ReadInt();
    m_Item = r.ReadInt();
    m_Num = r.ReadInt();
    if (!r.Finish(error))
        return false;
    return true;
}
