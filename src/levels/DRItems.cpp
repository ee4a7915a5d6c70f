#include "levels/DRItems.h"

bool DRItems::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRItems::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                           std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRItems::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    m_Name = r.ReadString();
    m_Price = r.ReadInt();
    m_ItemType = r.ReadInt();
    if (!r.Finish(error))
        return false;
    return true;
}
