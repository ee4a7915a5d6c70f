#pragma once
// A UI sound of the catalogue.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRUISound final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    float Volume() const { return m_Volume; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0;
};
