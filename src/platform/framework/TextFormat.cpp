/*
 * Turns arguments into text and puts them into a format string's placeholders. FormatArg converts
 * each value first, so FormatList works on strings only, and applyFormat parses a string back into
 * a number when a placeholder carries a format. Nothing here reports an error: a placeholder or
 * format that cannot be applied leaves the text as it was.
 */
#include "platform/framework/TextFormat.h"

#include "platform/framework/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string FormatArg(std::string_view s)
{
    return std::string(s);
}
std::string FormatArg(bool b)
{
    return b ? "True" : "False";
}
std::string FormatArg(long long v)
{
    return std::to_string(v);
}
std::string FormatArg(unsigned long long v)
{
    return std::to_string(v);
}

std::string FormatArg(float v)
{
    return ShortestText(v);
}

std::string FormatArg(double v)
{
    return ShortestText(v);
}

namespace {

// Applies "D<n>" (integer, zero-padded) or "F<n>"/"N<n>" (fixed decimals) to an argument that reads
// as a number; anything else is inserted unchanged.
std::string applyFormat(const std::string& arg, std::string_view fmt)
{
    if (fmt.empty())
        return arg;
    char kind = fmt[0];
    // -1 means no digit count was given, which differs from an explicit 0: "F" gives two decimals,
    // "F0" none.
    int digits = -1;
    if (fmt.size() > 1) {
        auto r = std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), digits);
        // The count must fill the rest of the format and be at most 30; otherwise the argument
        // goes in unformatted.
        if (r.ec != std::errc() || r.ptr != fmt.data() + fmt.size() || digits > 30)
            return arg;
    }
    if (kind == 'D' || kind == 'd') {
        long long v = 0;
        auto r = std::from_chars(arg.data(), arg.data() + arg.size(), v);
        // The whole text must be an integer, so "3.5" under "D2" stays "3.5".
        if (r.ec != std::errc() || r.ptr != arg.data() + arg.size())
            return arg;
        // Zeros pad the digits without the sign, which is put back afterwards: "-5" under "D3"
        // becomes "5", "005", then "-005".
        std::string body = std::to_string(v < 0 ? -v : v);
        if (digits > 0 && static_cast<int>(body.size()) < digits)
            body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
        return v < 0 ? "-" + body : body;
    }
    if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
        char* end = nullptr;
        double v = std::strtod(arg.c_str(), &end);
        // strtod stops at the first character it cannot use, so an end short of the text means it
        // is not purely a number.
        if (arg.empty() || end != arg.c_str() + arg.size())
            return arg;
        char buf[64];
        // "N" is treated exactly like "F", with no group separators: "1234.5" under "N1" stays
        // "1234.5".
        std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, v);
        return buf;
    }
    return arg;
}

} // namespace

std::string FormatList(std::string_view format, const std::string* args, std::size_t count)
{
    std::string out;
    // A short one ("+30", "x2": a floating score each shot) fits in the string itself; a longer one
    // gets room for its arguments at once.
    if (format.size() > 8)
        out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as the literal
        // "{0}".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = format.find('}', i);
        // With no closing brace left, the rest is copied as written and the scan ends.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        // For "{1:F1}", the inside is "1:F1", split below into index "1" and format "F1".
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::string_view fmt;
        if (auto colon = inside.find(':'); colon != std::string_view::npos) {
            fmt = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        std::size_t index = 0;
        auto r = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The index must be plain digits below count; with two arguments, "{2}", "{}" and "{x}"
        // are copied through, braces included.
        if (inside.empty() || r.ec != std::errc() || r.ptr != inside.data() + inside.size() ||
            index >= count) {
            out.append(format.substr(i, close - i + 1));
        } else {
            // The argument's text is appended without being scanned, so braces inside it stay
            // literal.
            out += applyFormat(args[index], fmt);
        }
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace platform
