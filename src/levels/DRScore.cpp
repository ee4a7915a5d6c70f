/*
 * Skips the remark cell, then reads the score columns in file order.
 */
#include "levels/DRScore.h"

void DRScore::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_Type = r.ReadInt();
    m_Name = r.ReadString();
    m_Score = r.ReadInt();
}
