/*
 * Fills an area row from its table columns, then gathers the three star values for lookup by
 * number; the reads must keep the column order, since each takes the next column.
 */
#include "levels/DRArea.h"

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

void DRArea::generatePropertyArray()
{
    m_StarArray.Assign({m_Star1, m_Star2, m_Star3});
}
