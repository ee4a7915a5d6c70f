#include "levels/DRPay.h"

#include "platform/framework/GameFrameworkException.h"

bool DRPay::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader r(dataRowString);
    return read(r, error);
}

bool DRPay::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                         std::string* error)
{
    platform::DataRowBinaryReader r(dataRowBytes, startIndex, length);
    return read(r, error);
}

template <class Reader> bool DRPay::read(Reader& r, std::string* error)
{
    m_Id = r.ReadId();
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
    if (!r.Finish(error))
        return false;
    generatePropertyArray();
    return true;
}

void DRPay::generatePropertyArray()
{
    m_ItemArray = {{1, m_Item1}, {2, m_Item2}, {3, m_Item3}, {4, m_Item4},
                   {5, m_Item5}, {6, m_Item6}, {7, m_Item7}, {8, m_Item8}};
    m_NumArray = {{1, m_Num1}, {2, m_Num2}, {3, m_Num3}, {4, m_Num4},
                  {5, m_Num5}, {6, m_Num6}, {7, m_Num7}, {8, m_Num8}};
}

int DRPay::GetItem(int id) const
{
    for (const auto& [number, value] : m_ItemArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetItem with invalid id '" + std::to_string(id) + "'.");
}

int DRPay::GetItemAt(int index) const
{
    if (index < 0 || index >= ItemCount())
        throw platform::GameFrameworkException("GetItemAt with invalid index '" + std::to_string(index) +
                                               "'.");
    return m_ItemArray[static_cast<std::size_t>(index)].second;
}

int DRPay::GetNum(int id) const
{
    for (const auto& [number, value] : m_NumArray)
        if (number == id)
            return value;
    throw platform::GameFrameworkException("GetNum with invalid id '" + std::to_string(id) + "'.");
}

int DRPay::GetNumAt(int index) const
{
    if (index < 0 || index >= NumCount())
        throw platform::GameFrameworkException("GetNumAt with invalid index '" + std::to_string(index) +
                                               "'.");
    return m_NumArray[static_cast<std::size_t>(index)].second;
}
