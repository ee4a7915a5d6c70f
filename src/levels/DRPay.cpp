/*
 * Reads a shop row column by column, then copies its eight item and amount pairs into two numbered
 * groups. Each read takes the next column, so a swapped or missing line would shift every field
 * after it.
 */
#include "levels/DRPay.h"

void DRPay::readColumns(DataRowReader& r)
{
    m_Type = r.ReadInt();
    m_Sku_Id = r.ReadInt();
    m_Sort = r.ReadInt();
    m_Name = r.ReadString();
    m_Description = r.ReadString();
    m_Price = r.ReadString();
    m_Discounted_price = r.ReadInt();
    m_Label = r.ReadInt();
    m_Label_Content = r.ReadString();
    m_Limit = r.ReadInt();
    m_Limit_Num = r.ReadInt();
    m_Next = r.ReadInt();
    m_Sku = r.ReadString();
    // Items and amounts alternate in the table, each item directly before its amount.
    m_Item1 = r.ReadInt();
    m_Num1 = r.ReadInt();
    m_Item2 = r.ReadInt();
    m_Num2 = r.ReadInt();
    m_Item3 = r.ReadInt();
    m_Num3 = r.ReadInt();
    m_Item4 = r.ReadInt();
    m_Num4 = r.ReadInt();
    m_Item5 = r.ReadInt();
    m_Num5 = r.ReadInt();
    m_Item6 = r.ReadInt();
    m_Num6 = r.ReadInt();
    m_Item7 = r.ReadInt();
    m_Num7 = r.ReadInt();
    m_Item8 = r.ReadInt();
    m_Num8 = r.ReadInt();
    m_ItemType = r.ReadInt();
    m_ShowIconIndex = r.ReadInt();
}

void DRPay::generatePropertyArray()
{
    // Both lists keep the same slot order, so equal positions belong together. All eight slots are
    // passed, even those that are 0.
    m_ItemArray.Assign({m_Item1, m_Item2, m_Item3, m_Item4, m_Item5, m_Item6, m_Item7, m_Item8});
    m_NumArray.Assign({m_Num1, m_Num2, m_Num3, m_Num4, m_Num5, m_Num6, m_Num7, m_Num8});
}
