#pragma once
// Reading data tables: the text form (lines of tab-separated cells) and the byte form
// (length-prefixed rows of 7-bit-encoded ints, strings, bools and floats). Numbers are parsed the
// same way whatever the process locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataTableUtility
{
public:
    // The row lines of a text table: cut at CR, LF or CR LF; empty lines and lines starting with
    // "#" dropped; a last line without a line break kept. A leading UTF-8 byte order mark is ignored.
    struct Line
    {
        std::string_view text;
        int number; // 1-based line number in the file
    };
    static std::vector<Line> SplitRowLines(std::string_view text);
    // The line (from 1) holding the first byte that is not UTF-8; 0 when every byte is.
    static int FirstInvalidUtf8Line(std::string_view text);

    // Splits a row at every tab (empty cells count) and trims leading and trailing '"' from each.
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static std::string_view TrimQuotes(std::string_view cell);

    // Decimal integer, optional sign, surrounding spaces allowed.
    static std::optional<int> ParseInt(std::string_view s);
    // Decimal number with '.' as the point; surrounding spaces allowed; finite values only.
    static std::optional<float> ParseFloat(std::string_view s);
    // "True" or "False" in any letter case, surrounding spaces allowed.
    static std::optional<bool> ParseBool(std::string_view s);

    // The rows of a byte table: each a 7-bit-encoded length and that many bytes.
    struct ByteRow
    {
        std::size_t start;
        std::size_t length;
    };
    static bool SplitByteRows(const std::uint8_t* data, std::size_t size, std::vector<ByteRow>& rows,
                              std::string& error);

    // Writers for the byte form (tools and tests).
    static void Write7BitEncodedInt(std::string& out, std::int32_t value);
    static void WriteString(std::string& out, std::string_view value);
    static void WriteBool(std::string& out, bool value);
    static void WriteFloat(std::string& out, float value);
};

// Reads the cells of one text row in order. Column 0 (the comment marker's place) is skipped by
// ReadId; a remark column is skipped by SkipRemark. The first failure is kept; reads after it
// return zero values.
class DataRowTextReader
{
public:
    explicit DataRowTextReader(std::string_view line);
    int ReadId();
    void SkipRemark() { skip(); }
    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();
    bool Ok() const { return error_.empty(); }
    // True when every read succeeded; otherwise false and the reason in *error.
    bool Finish(std::string* error) const;

private:
    std::optional<std::string_view> next(const char* what);
    // The next cell through `parse`; zero (and the failure "column N: '<cell>' <problem>") when it
    // does not parse.
    template <class T>
    T readParsed(const char* what, std::optional<T> (*parse)(std::string_view), const char* problem);
    void skip();
    void fail(std::string reason);

    std::vector<std::string_view> cells_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Reads the fields of one byte row in order; the same interface as the text reader, so a row type
// writes its field order once. Remark columns are not stored in the byte form.
class DataRowBinaryReader
{
public:
    DataRowBinaryReader(const std::uint8_t* data, std::size_t start, std::size_t length);
    int ReadId() { return ReadInt(); }
    void SkipRemark() {}
    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();
    bool Ok() const { return error_.empty(); }
    bool Finish(std::string* error) const;

    // Decodes a 7-bit-encoded 32-bit integer at data[pos] (pos advances); false with
    // "7 bit encoded int is invalid." after a fifth byte that still asks for more, or another
    // reason when the bytes run out.
    static bool Read7BitEncodedInt(const std::uint8_t* data, std::size_t end, std::size_t& pos,
                                   std::int32_t& value, std::string& error);

private:
    void fail(std::string reason);

    const std::uint8_t* data_;
    std::size_t pos_;
    std::size_t end_;
    std::string error_;
};

} // namespace platform
