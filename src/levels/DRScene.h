#pragma once
// A scene of the catalogue and its background music.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRScene final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};
