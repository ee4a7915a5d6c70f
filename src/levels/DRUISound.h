/*
 * Keeps one parsed row behind read-only getters; before parsing, the name is empty and both
 * numbers are zero.
 */
#pragma once
// A UI sound of the catalogue.
#include "levels/DataRow.h"

#include <string>

class DRUISound final : public DataRow
{
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    float Volume() const { return m_Volume; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0;
};
