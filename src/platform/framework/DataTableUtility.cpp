/*
 * Reads tables in two forms. For text, SplitRowLines cuts the input into row lines, and a
 * DataRowTextReader splits one line into cells and parses them in order; for bytes, SplitByteRows
 * finds each row's start and length, and a DataRowBinaryReader decodes the fields between them.
 * Both readers remember their first failure, after which reads return zero values, so a caller can
 * read a whole row and ask Finish once at the end. Lines and cells are views into the caller's
 * text, which must outlive them; the strings returned by ReadString are copies.
 */
#include "platform/framework/DataTableUtility.h"

#include "platform/framework/NumberText.h"

#include "platform/framework/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// CR and LF are not in the set, since SplitRowLines has already cut the text there. The result is
// a view into the same characters.
std::string_view trimSpaces(std::string_view s)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so the outcome does not depend on the locale; other bytes must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The text of a number: spaces trimmed and one leading '+' dropped; nothing when that leaves no text
// or a second sign.
std::optional<std::string_view> numberText(std::string_view s)
{
    s = trimSpaces(s);
    // std::from_chars accepts a leading '-' but no '+', so the plus is removed here. Without the
    // second-sign check, "+-5" would reach the parser as "-5" and pass.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+'))
            return std::nullopt;
    }
    if (s.empty())
        return std::nullopt;
    return s;
}

// Keeps error messages short: a cell of 41 bytes shows its first 40 followed by dots.
std::string quoted(std::string_view s)
{
    constexpr std::size_t kMax = 40;
    std::string out = "'";
    out.append(s.substr(0, kMax));
    if (s.size() > kMax)
        out += "...";
    out += "'";
    return out;
}

} // namespace

std::vector<DataTableUtility::Line> DataTableUtility::SplitRowLines(std::string_view text)
{
    // Removed before the first line is looked at, so a '#' right after the mark still makes that
    // line a comment. The casts matter where char is signed: there 0xef would compare as a
    // negative number.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xef &&
        static_cast<unsigned char>(text[1]) == 0xbb && static_cast<unsigned char>(text[2]) == 0xbf)
        text.remove_prefix(3);
    std::vector<Line> lines;
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Counted before the filter, so dropped lines keep their numbers: "#h\n\n\t1" yields one
        // line, numbered 3.
        ++number;
        if (!line.empty() && line.front() != '#')
            lines.push_back({line, number});
        pos = end;
        // CR LF is consumed as one break; taking the two apart would count an extra empty line and
        // shift later numbers.
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
            if (pos < text.size() && text[pos] == '\n')
                ++pos;
        } else if (pos < text.size())
            ++pos; // '\n'
    }
    return lines;
}

// Removes whole runs of quotes without pairing them, so ""a" becomes a. Quotes inside the cell
// stay, and a cell of nothing but quotes becomes empty.
std::string_view DataTableUtility::TrimQuotes(std::string_view cell)
{
    while (!cell.empty() && cell.front() == '"')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"')
        cell.remove_suffix(1);
    return cell;
}

// A line with n tabs gives n + 1 cells: "\t1\t" gives an empty cell, 1 and another empty cell.
// Quotes do not protect a tab between them.
std::vector<std::string_view> DataTableUtility::SplitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t pos = 0;
    for (;;) {
        std::size_t tab = line.find('\t', pos);
        if (tab == std::string_view::npos) {
            cells.push_back(TrimQuotes(line.substr(pos)));
            break;
        }
        cells.push_back(TrimQuotes(line.substr(pos, tab - pos)));
        pos = tab + 1;
    }
    return cells;
}

std::optional<int> DataTableUtility::ParseInt(std::string_view s)
{
    auto text = numberText(s);
    if (!text)
        return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value, 10);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked as
    // well: "12a" stops before the a and is refused. A value too large for int comes back through
    // ec.
    if (ec != std::errc() || ptr != text->data() + text->size())
        return std::nullopt;
    return value;
}

std::optional<float> DataTableUtility::ParseFloat(std::string_view s)
{
    auto text = numberText(s);
    if (!text)
        return std::nullopt;
    const std::optional<float> value = ParseFloatText(*text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<bool> DataTableUtility::ParseBool(std::string_view s)
{
    s = trimSpaces(s);
    if (equalsIgnoreCase(s, "true"))
        return true;
    if (equalsIgnoreCase(s, "false"))
        return false;
    return std::nullopt;
}

// Rows are recorded as offsets into data, not copies, and a length of 0 still makes a row. On
// failure, rows keeps those found before the bad one.
bool DataTableUtility::SplitByteRows(const std::uint8_t* data, std::size_t size, std::vector<ByteRow>& rows,
                                     std::string& error)
{
    rows.clear();
    std::size_t pos = 0;
    while (pos < size) {
        std::int32_t length = 0;
        if (!DataRowBinaryReader::Read7BitEncodedInt(data, size, pos, length, error))
            return false;
        // Comparing with the bytes left avoids a sum that could overflow; pos never passes size,
        // so the subtraction cannot wrap.
        if (length < 0 || static_cast<std::size_t>(length) > size - pos) {
            error = "row " + std::to_string(rows.size() + 1) + " declares " + std::to_string(length) +
                    " bytes, " + std::to_string(size - pos) + " left";
            return false;
        }
        rows.push_back({pos, static_cast<std::size_t>(length)});
        pos += static_cast<std::size_t>(length);
    }
    return true;
}

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02. The unsigned copy makes the shift bring in zeros, so a negative value ends after five
// bytes.
void DataTableUtility::Write7BitEncodedInt(std::string& out, std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// The prefix counts bytes, not characters, as DataRowBinaryReader::ReadString expects.
void DataTableUtility::WriteString(std::string& out, std::string_view value)
{
    Write7BitEncodedInt(out, static_cast<std::int32_t>(value.size()));
    out.append(value);
}

void DataTableUtility::WriteBool(std::string& out, bool value)
{
    out.push_back(value ? 1 : 0);
}

// Shifting fixes the order as lowest byte first on any host: 1.0f (0x3f800000) is written as 00 00
// 80 3f.
void DataTableUtility::WriteFloat(std::string& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// ---- text rows ----

DataRowTextReader::DataRowTextReader(std::string_view line) : cells_(DataTableUtility::SplitCells(line)) {}

void DataRowTextReader::fail(std::string reason)
{
    if (error_.empty())
        error_ = std::move(reason);
}

// Hands out the current cell and moves on. Once an error is set it gives nothing and leaves the
// position alone, so later reads cannot hide the first cause.
std::optional<std::string_view> DataRowTextReader::next(const char* what)
{
    if (!error_.empty())
        return std::nullopt;
    if (pos_ >= cells_.size()) {
        fail("too few columns: " + std::string(what) + " expected in column " + std::to_string(pos_) +
             ", the row has " + std::to_string(cells_.size()));
        return std::nullopt;
    }
    return cells_[pos_++];
}

void DataRowTextReader::skip()
{
    next("a column");
}

int DataRowTextReader::ReadId()
{
    skip();
    return ReadInt();
}

template <class T>
T DataRowTextReader::readParsed(const char* what, std::optional<T> (*parse)(std::string_view),
                                const char* problem)
{
    auto cell = next(what);
    if (!cell)
        return T{};
    auto v = parse(*cell);
    if (!v) {
        // next has already moved past the cell, so pos_ - 1 is its column, counted from 0.
        fail("column " + std::to_string(pos_ - 1) + ": " + quoted(*cell) + " " + problem);
        return T{};
    }
    return *v;
}

int DataRowTextReader::ReadInt()
{
    return readParsed("an integer", DataTableUtility::ParseInt, "is not an integer");
}

float DataRowTextReader::ReadFloat()
{
    return readParsed("a number", DataTableUtility::ParseFloat, "is not a number");
}

bool DataRowTextReader::ReadBool()
{
    return readParsed("a boolean", DataTableUtility::ParseBool, "is not True or False");
}

std::string DataRowTextReader::ReadString()
{
    auto cell = next("a string");
    return cell ? std::string(*cell) : std::string();
}

// Cells left over after the last read are not an error. On success *error is left untouched.
bool DataRowTextReader::Finish(std::string* error) const
{
    if (error_.empty())
        return true;
    if (error)
        *error = error_;
    return false;
}

// ---- byte rows ----

DataRowBinaryReader::DataRowBinaryReader(const std::uint8_t* data, std::size_t start, std::size_t length)
    : data_(data), pos_(start), end_(start + length)
{
}

void DataRowBinaryReader::fail(std::string reason)
{
    if (error_.empty())
        error_ = std::move(reason);
}

// Collects seven bits per byte, so 0xAC 0x02 gives 0x2C + (2 << 7) = 300. On failure value is
// unchanged, but pos has moved past the bytes already read.
bool DataRowBinaryReader::Read7BitEncodedInt(const std::uint8_t* data, std::size_t end, std::size_t& pos,
                                             std::int32_t& value, std::string& error)
{
    std::uint32_t result = 0;
    for (int shift = 0;; shift += 7) {
        // Five bytes use shifts 0 to 28; a sixth would shift a 32-bit value by 35, which is
        // undefined.
        if (shift == 35) {
            error = "7 bit encoded int is invalid.";
            return false;
        }
        if (pos >= end) {
            error = "the bytes end inside an integer";
            return false;
        }
        std::uint8_t b = data[pos++];
        result |= static_cast<std::uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    value = static_cast<std::int32_t>(result);
    return true;
}

int DataRowBinaryReader::ReadInt()
{
    if (!error_.empty())
        return 0;
    std::int32_t v = 0;
    std::string err;
    if (!Read7BitEncodedInt(data_, end_, pos_, v, err)) {
        fail(err);
        return 0;
    }
    return v;
}

float DataRowBinaryReader::ReadFloat()
{
    if (!error_.empty())
        return 0;
    // Checked before any byte is taken, so a truncated number leaves pos_ where it was.
    if (end_ - pos_ < 4) {
        fail("the bytes end inside a number");
        return 0;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(data_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
    pos_ += 4;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool DataRowBinaryReader::ReadBool()
{
    if (!error_.empty())
        return false;
    if (pos_ >= end_) {
        fail("the bytes end before a boolean");
        return false;
    }
    return data_[pos_++] != 0;
}

int DataTableUtility::FirstInvalidUtf8Line(std::string_view text)
{
    // Text that is valid as a whole skips the line scan. Blank and '#' lines count in the scan
    // too.
    if (IsValidUtf8(text))
        return 0;
    // Line by line: a line break never sits inside a multi-byte sequence.
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!IsValidUtf8(text.substr(start, end - start)))
            return number;
        ++number;
        start = end + 1;
    }
    return number;
}

std::string DataRowBinaryReader::ReadString()
{
    if (!error_.empty())
        return {};
    std::int32_t length = 0;
    std::string err;
    if (!Read7BitEncodedInt(data_, end_, pos_, length, err)) {
        fail(err);
        return {};
    }
    // Tested before the copy, so a damaged length cannot read past the row. A length of 0 is a
    // valid empty string.
    if (length < 0 || static_cast<std::size_t>(length) > end_ - pos_) {
        fail("a string of " + std::to_string(length) + " bytes does not fit the row");
        return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    if (!IsValidUtf8(s)) {
        fail("a string is not valid UTF-8");
        return {};
    }
    return s;
}

bool DataRowBinaryReader::Finish(std::string* error) const
{
    if (error_.empty())
        return true;
    if (error)
        *error = error_;
    return false;
}

} // namespace platform
