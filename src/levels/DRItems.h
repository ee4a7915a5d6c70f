#pragma once
// One inventory item: price in coins and its category code.
#include "levels/DataRow.h"

#include <string>

class DRItems final : public DataRow
{
public:
    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }
    int ItemType() const { return m_ItemType; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_Name;
    int m_Price = 0;
    int m_ItemType = 0;
};
