#pragma once
// Price of the revive with a given count within one level play.
#include "levels/DataRow.h"

class DRResurrection final : public DataRow
{
public:
    int Times() const { return m_Times; }
    int Money() const { return m_Money; }
    int Price() const { return m_Price; }
    int Item() const { return m_Item; }
    int Num() const { return m_Num; }

private:
    void readColumns(DataRowReader& r) override;

    int m_Times = 0;
    int m_Money = 0;
    int m_Price = 0;
    int m_Item = 0;
    int m_Num = 0;
};
