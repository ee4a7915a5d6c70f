#pragma once
// A music of the catalogue.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRMusic final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    std::string m_AssetName;
};
