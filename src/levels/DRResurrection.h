#pragma once
// Price of the revive with a given count within one level play.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRResurrection final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    int Times() const { return m_Times; }
    int Money() const { return m_Money; }
    int Price() const { return m_Price; }
    int Item() const { return m_Item; }
    int Num() const { return m_Num; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    int m_Times = 0;
    int m_Money = 0;
    int m_Price = 0;
    int m_Item = 0;
    int m_Num = 0;
};
