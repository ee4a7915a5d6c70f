#pragma once
// One area of the island map: its level range and the three star tiers of its completion box.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DRArea final : public platform::DataRowBase
{
public:
    int Id() const override { return m_Id; }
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

    // Lookups over the numbered column groups (numbers start at 1). By number: the value of the
    // first pair with that number; by position: 0-based. Both throw GameFrameworkException.
    int StarCount() const { return static_cast<int>(m_StarArray.size()); }
    int GetStar(int id) const;
    int GetStarAt(int index) const;

    bool ParseDataRow(std::string_view dataRowString, std::string* error) override;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) override;

private:
    template <class Reader> bool read(Reader& r, std::string* error);
    void generatePropertyArray();

    int m_Id = 0;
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
    std::vector<std::pair<int, int>> m_StarArray;
};
