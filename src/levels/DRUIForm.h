#pragma once
// A screen of the form table (row ids are UIFormId values): asset, UI group and flags.
#include "levels/DataRow.h"

#include <string>

class DRUIForm final : public DataRow
{
public:
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};
