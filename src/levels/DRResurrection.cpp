/*
 * Reads five integer columns in file order; this row has no remark cell to skip.
 */
#include "levels/DRResurrection.h"

void DRResurrection::readColumns(DataRowReader& r)
{
    m_Times = r.ReadInt();
    m_Money = r.ReadInt();
    m_Price = r.ReadInt();
    m_Item = r.ReadInt();
    m_Num = r.ReadInt();
}
