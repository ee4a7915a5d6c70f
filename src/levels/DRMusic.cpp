#include "levels/DRMusic.h"

bool DRMusic::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRMusic::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                           std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRMusic::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    r.SkipRemark();
    m_AssetName = r.ReadString();
    if (!r.Finish(error))
        return false;
    return true;
}
