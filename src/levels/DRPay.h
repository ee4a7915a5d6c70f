#pragma once
// One shop entry: product, display, limit and up to eight contents.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DRPay final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
    int Type() const { return m_Type; }
    int Sku_Id() const { return m_Sku_Id; }
    int Sort() const { return m_Sort; }
    const std::string& Name() const { return m_Name; }
    const std::string& Description() const { return m_Description; }
    const std::string& Price() const { return m_Price; }
    int Discounted_price() const { return m_Discounted_price; }
    int Label() const { return m_Label; }
    const std::string& Label_Content() const { return m_Label_Content; }
    int Limit() const { return m_Limit; }
    int Limit_Num() const { return m_Limit_Num; }
    int Next() const { return m_Next; }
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

    // Lookups over the numbered column groups (numbers start at 1). By number: the value of the
    // first pair with that number; by position: 0-based. Both throw GameFrameworkException.
    int ItemCount() const { return static_cast<int>(m_ItemArray.size()); }
    int GetItem(int id) const;
    int GetItemAt(int index) const;
    int NumCount() const { return static_cast<int>(m_NumArray.size()); }
    int GetNum(int id) const;
    int GetNumAt(int index) const;

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);
    void generatePropertyArray();

    int m_Id = 0;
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
    std::vector<std::pair<int, int>> m_ItemArray;
    std::vector<std::pair<int, int>> m_NumArray;
};
