#pragma once
// Points and display kind of one score type.
#include "levels/DataRow.h"

#include <string>

class DRScore final : public DataRow
{
public:
    int Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    int Score() const { return m_Score; }

private:
    void readColumns(DataRowReader& r) override;

    int m_Type = 0;
    std::string m_Name;
    int m_Score = 0;
};
