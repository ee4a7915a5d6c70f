#pragma once
// A screen of the form table (row ids are UIFormId values): asset, UI group and flags.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DRUIForm final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);

    int m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};
