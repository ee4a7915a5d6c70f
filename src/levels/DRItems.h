#pragma once
// One inventory item: price in coins and its category code.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRItems final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }
    int ItemType() const { return m_ItemType; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    std::string m_Name;
    int m_Price = 0;
    int m_ItemType = 0;
};
