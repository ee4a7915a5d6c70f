/*
 * Runs the parse that the row types share and forwards each cell read to the text or the byte
 * reader. Both ParseDataRow forms wrap their reader in a DataRowReader and meet in parse, which
 * reads the id, the row's columns, the reader's verdict, the value check and the derived arrays,
 * in that order.
 */
#include "levels/DataRow.h"

#include "platform/framework/GameFrameworkException.h"

void DataRowReader::SkipRemark()
{
    // Each constructor sets just one of the two pointers, so a null m_Text means m_Bytes is set.
    if (m_Text)
        m_Text->SkipRemark();
    else
        m_Bytes->SkipRemark();
}

int DataRowReader::ReadInt()
{
    return m_Text ? m_Text->ReadInt() : m_Bytes->ReadInt();
}

float DataRowReader::ReadFloat()
{
    return m_Text ? m_Text->ReadFloat() : m_Bytes->ReadFloat();
}

bool DataRowReader::ReadBool()
{
    return m_Text ? m_Text->ReadBool() : m_Bytes->ReadBool();
}

std::string DataRowReader::ReadString()
{
    return m_Text ? m_Text->ReadString() : m_Bytes->ReadString();
}

int DataRowReader::readId()
{
    return m_Text ? m_Text->ReadId() : m_Bytes->ReadId();
}

bool DataRowReader::finish(std::string* error) const
{
    return m_Text ? m_Text->Finish(error) : m_Bytes->Finish(error);
}

bool DataRow::ParseDataRow(std::string_view dataRowString, std::string* error)
{
    platform::DataRowTextReader text(dataRowString);
    DataRowReader r(text);
    return parse(r, error);
}

bool DataRow::ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                           std::string* error)
{
    platform::DataRowBinaryReader bytes(dataRowBytes, startIndex, length);
    DataRowReader r(bytes);
    return parse(r, error);
}

bool DataRow::parse(DataRowReader& r, std::string* error)
{
    m_Id = r.readId();
    readColumns(r);
    // Asked before checkValues, so a cell that failed to parse is reported as such and not as a
    // bad value. On either failure the columns already read stay in the row.
    if (!r.finish(error))
        return false;
    if (std::string why = checkValues(); !why.empty()) {
        if (error)
            *error = "row " + std::to_string(m_Id) + ": " + why;
        return false;
    }
    generatePropertyArray();
    return true;
}

int NumberedColumns::Get(int id) const
{
    // Ids start at 1 and the vector at 0: with three values, id 3 reads element 2 and id 4 throws.
    if (id < 1 || id > Count())
        throw platform::GameFrameworkException(std::string("Get") + m_Name + " with invalid id '" +
                                               std::to_string(id) + "'.");
    return m_Values[static_cast<std::size_t>(id - 1)];
}

int NumberedColumns::GetAt(int index) const
{
    if (index < 0 || index >= Count())
        throw platform::GameFrameworkException(std::string("Get") + m_Name + "At with invalid index '" +
                                               std::to_string(index) + "'.");
    return m_Values[static_cast<std::size_t>(index)];
}
