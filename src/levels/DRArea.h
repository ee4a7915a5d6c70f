/*
 * Holds the parsed cells of one area row and hands them out read-only. The private overrides are
 * steps called by DataRow while it parses, so the getters give zeros and empty strings until a
 * parse has succeeded.
 */
#pragma once
// One area of the island map: its level range and the three star tiers of its completion box.
#include "levels/DataRow.h"

#include <string>

class DRArea final : public DataRow
{
public:
    const std::string& ShowImg() const { return m_ShowImg; }
    const std::string& AreaName() const { return m_AreaName; }
    int MinLv() const { return m_MinLv; }
    int MaxLv() const { return m_MaxLv; }
    int Stars() const { return m_Stars; }
    int Star1() const { return m_Star1; }
    const std::string& Star1Item() const { return m_Star1Item; }
    const std::string& Star1Num() const { return m_Star1Num; }
    int Star2() const { return m_Star2; }
    const std::string& Star2Item() const { return m_Star2Item; }
    const std::string& Star2Num() const { return m_Star2Num; }
    int Star3() const { return m_Star3; }
    const std::string& Star3Item() const { return m_Star3Item; }
    const std::string& Star3Num() const { return m_Star3Num; }

    // Lookups over the numbered column groups (see NumberedColumns).
    int StarCount() const { return m_StarArray.Count(); }
    // Takes the number in the column name, so GetStar(2) is Star2 and GetStar(0) throws.
    int GetStar(int id) const { return m_StarArray.Get(id); }
    // Takes a position, so GetStarAt(1) is also Star2.
    int GetStarAt(int index) const { return m_StarArray.GetAt(index); }

private:
    void readColumns(DataRowReader& r) override;
    void generatePropertyArray() override;
    std::string checkValues() const override;

    std::string m_ShowImg;
    std::string m_AreaName;
    int m_MinLv = 0;
    int m_MaxLv = 0;
    int m_Stars = 0;
    int m_Star1 = 0;
    std::string m_Star1Item;
    std::string m_Star1Num;
    int m_Star2 = 0;
    std::string m_Star2Item;
    std::string m_Star2Num;
    int m_Star3 = 0;
    std::string m_Star3Item;
    std::string m_Star3Num;
    // Copies of m_Star1 to m_Star3, made after the row has passed its checks. Until then the group
    // is empty and both lookups throw.
    NumberedColumns m_StarArray{"Star"};
};
