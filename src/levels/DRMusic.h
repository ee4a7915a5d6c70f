/*
 * Holds one asset name, filled by readColumns and handed out by reference.
 */
#pragma once
// A music of the catalogue.
#include "levels/DataRow.h"

#include <string>

class DRMusic final : public DataRow
{
public:
    const std::string& AssetName() const { return m_AssetName; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_AssetName;
};
