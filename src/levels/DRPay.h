/*
 * Holds one shop row and offers its contents in two ways: by a getter per column, or through the
 * numbered groups for code that loops over the slots. readColumns sets the plain fields first and
 * generatePropertyArray copies from them, so the group lookups are meaningful only after both have
 * run. Everything public is read-only.
 */
#pragma once
// One shop entry: product, display, limit and up to eight contents.
#include "levels/DataRow.h"

#include <string>

class DRPay final : public DataRow
{
public:
    int Type() const { return m_Type; }
    int Sku_Id() const { return m_Sku_Id; }
    int Sort() const { return m_Sort; }
    const std::string& Name() const { return m_Name; }
    const std::string& Description() const { return m_Description; }
    // Text, unlike Discounted_price, which is an integer; the two cannot be compared without
    // converting this one.
    const std::string& Price() const { return m_Price; }
    int Discounted_price() const { return m_Discounted_price; }
    int Label() const { return m_Label; }
    const std::string& Label_Content() const { return m_Label_Content; }
    int Limit() const { return m_Limit; }
    int Limit_Num() const { return m_Limit_Num; }
    int Next() const { return m_Next; }
    // A string, separate from the integer Sku_Id.
    const std::string& Sku() const { return m_Sku; }
    int Item1() const { return m_Item1; }
    int Num1() const { return m_Num1; }
    int Item2() const { return m_Item2; }
    int Num2() const { return m_Num2; }
    int Item3() const { return m_Item3; }
    int Num3() const { return m_Num3; }
    int Item4() const { return m_Item4; }
    int Num4() const { return m_Num4; }
    int Item5() const { return m_Item5; }
    int Num5() const { return m_Num5; }
    int Item6() const { return m_Item6; }
    int Num6() const { return m_Num6; }
    int Item7() const { return m_Item7; }
    int Num7() const { return m_Num7; }
    int Item8() const { return m_Item8; }
    int Num8() const { return m_Num8; }
    int ItemType() const { return m_ItemType; }
    int ShowIconIndex() const { return m_ShowIconIndex; }

    // Lookups over the numbered column groups (see NumberedColumns).
    int ItemCount() const { return m_ItemArray.Count(); }
    // An item and its amount share a slot, so use the same id here and in GetNum, or the same
    // index in GetItemAt and GetNumAt.
    int GetItem(int id) const { return m_ItemArray.Get(id); }
    int GetItemAt(int index) const { return m_ItemArray.GetAt(index); }
    int NumCount() const { return m_NumArray.Count(); }
    int GetNum(int id) const { return m_NumArray.Get(id); }
    int GetNumAt(int index) const { return m_NumArray.GetAt(index); }

private:
    void readColumns(DataRowReader& r) override;
    // Must list every slot of both groups; a new pair of columns needs a field, a read and an
    // entry here.
    void generatePropertyArray() override;

    int m_Type = 0;
    int m_Sku_Id = 0;
    int m_Sort = 0;
    std::string m_Name;
    std::string m_Description;
    std::string m_Price;
    int m_Discounted_price = 0;
    int m_Label = 0;
    std::string m_Label_Content;
    int m_Limit = 0;
    int m_Limit_Num = 0;
    int m_Next = 0;
    std::string m_Sku;
    int m_Item1 = 0;
    int m_Num1 = 0;
    int m_Item2 = 0;
    int m_Num2 = 0;
    int m_Item3 = 0;
    int m_Num3 = 0;
    int m_Item4 = 0;
    int m_Num4 = 0;
    int m_Item5 = 0;
    int m_Num5 = 0;
    int m_Item6 = 0;
    int m_Num6 = 0;
    int m_Item7 = 0;
    int m_Num7 = 0;
    int m_Item8 = 0;
    int m_Num8 = 0;
    int m_ItemType = 0;
    int m_ShowIconIndex = 0;
    // A copy of the eight item fields, not a view of them, so changing a field later does not
    // change the lookup.
    NumberedColumns m_ItemArray{"Item"};
    NumberedColumns m_NumArray{"Num"};
};
