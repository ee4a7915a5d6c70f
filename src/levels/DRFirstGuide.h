#pragma once
// A first-time guide (the id is its FirstGuideType) and the level that shows it.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRFirstGuide final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    int LevelId() const { return m_LevelId; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    int m_LevelId = 0;
};
