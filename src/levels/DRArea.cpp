/*
 * Fills one area row from its cells, refuses level ranges that cannot be used, and gathers the
 * three star numbers for lookup. The reads must keep the column order of the table, because each
 * one takes the next cell.
 */
#include "levels/DRArea.h"

#include "platform/engine/LoadLimits.h"

void DRArea::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_ShowImg = r.ReadString();
    m_AreaName = r.ReadString();
    m_MinLv = r.ReadInt();
    m_MaxLv = r.ReadInt();
    m_Stars = r.ReadInt();
    m_Star1 = r.ReadInt();
    m_Star1Item = r.ReadString();
    m_Star1Num = r.ReadString();
    m_Star2 = r.ReadInt();
    m_Star2Item = r.ReadString();
    m_Star2Num = r.ReadString();
    m_Star3 = r.ReadInt();
    m_Star3Item = r.ReadString();
    m_Star3Num = r.ReadString();
}

// Returns the first rule broken, or empty. A one-level area such as MinLv 5 and MaxLv 5 passes,
// while 6 and 5 is refused as running backwards.
std::string DRArea::checkValues() const
{
    // The preload asks for one file per level up to the largest MaxLv.
    constexpr int kMost = platform::limits::MaxLevelsPerAreaTable;
    if (m_MinLv < 1 || m_MaxLv < 1)
        return "MinLv " + std::to_string(m_MinLv) + " and MaxLv " + std::to_string(m_MaxLv) +
               " must be level ids from 1";
    if (m_MaxLv < m_MinLv)
        return "MaxLv " + std::to_string(m_MaxLv) + " comes before MinLv " + std::to_string(m_MinLv);
    if (m_MaxLv > kMost)
        return "MaxLv " + std::to_string(m_MaxLv) + " is beyond the " + std::to_string(kMost) +
               " levels an area table may span";
    return {};
}

void DRArea::generatePropertyArray()
{
    m_StarArray.Assign({m_Star1, m_Star2, m_Star3});
}
