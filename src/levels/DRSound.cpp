#include "levels/DRSound.h"

bool DRSound::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRSound::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                           std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRSound::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
    r.SkipRemark();
    m_AssetName = r.ReadString();
    m_Priority = r.ReadInt();
    m_Loop = r.ReadBool();
    m_Volume = r.ReadFloat();
    m_SpatialBlend = r.ReadFloat();
    m_MaxDistance = r.ReadFloat();
    if (!r.Finish(error))
        return false;
    return true;
}
