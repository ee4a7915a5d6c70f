#pragma once
// Points and display kind of one score type.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRScore final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    int Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    int Score() const { return m_Score; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    int m_Type = 0;
    std::string m_Name;
    int m_Score = 0;
};
