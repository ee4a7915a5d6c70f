#pragma once
// What every row of the game's tables shares: the id column, the text and byte forms and the final
// check. A row type states only its own columns, in file order, through DataRowReader.
#include "platform/framework/DataTable.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The next cell of a row in whichever form it came; the first failure is kept and reported when
// the row is finished, so column readers need not check each cell.
class DataRowReader
{
public:
    explicit DataRowReader(platform::DataRowTextReader& text) : m_Text(&text) {}
    explicit DataRowReader(platform::DataRowBinaryReader& bytes) : m_Bytes(&bytes) {}

    void SkipRemark();
    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();

private:
    friend class DataRow;
    int readId();
    bool finish(std::string* error) const;

    platform::DataRowTextReader* m_Text = nullptr;
    platform::DataRowBinaryReader* m_Bytes = nullptr;
};

class DataRow : public platform::DataRowBase
{
public:
    int Id() const final { return m_Id; }

    bool ParseDataRow(std::string_view dataRowString, std::string* error) final;
    bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                      std::string* error) final;

protected:
    // The columns after the id.
    virtual void readColumns(DataRowReader& r) = 0;
    // Runs once every column has parsed: rows with numbered column groups fill them here.
    virtual void generatePropertyArray() {}
    // Why the parsed values cannot be used together, or empty.
    virtual std::string checkValues() const { return {}; }

private:
    bool parse(DataRowReader& r, std::string* error);

    int m_Id = 0;
};

// One numbered column group of a row (Star1..Star3, Item1..Item8), looked up by number (from 1) or
// by position (from 0). Bad ones throw GameFrameworkException named after the row's accessor:
// "GetStar with invalid id '4'.", "GetStarAt with invalid index '3'.".
class NumberedColumns
{
public:
    explicit NumberedColumns(const char* name) : m_Name(name) {}

    void Assign(std::initializer_list<int> values) { m_Values = values; }
    int Count() const { return static_cast<int>(m_Values.size()); }
    int Get(int id) const;
    int GetAt(int index) const;

private:
    const char* m_Name;
    std::vector<int> m_Values;
};
