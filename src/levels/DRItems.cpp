/*
 * Reads name, price and type in column order, skipping no remark.
 */
#include "levels/DRItems.h"

void DRItems::readColumns(DataRowReader& r)
{
    m_Name = r.ReadString();
    m_Price = r.ReadInt();
    m_ItemType = r.ReadInt();
}
