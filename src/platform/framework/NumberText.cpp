/*
 * Converts floating-point values to their shortest round-trip text and reads such text back
 * strictly. One macro chooses the route for both directions: the standard charconv functions, or
 * string streams fixed to the classic locale so that the decimal separator stays a point. The
 * public functions are thin float and double versions over shared templates.
 */
#include "platform/framework/NumberText.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace platform {

namespace {

// Fallback: the fewest significant digits that read back as the same value.
template <class T> std::string shortestByStream(T value, int maxDigits)
{
    std::string text;
    // Precision grows until the text reads back equal. For 1.5, one digit gives "2", which fails,
    // and two digits give "1.5", which ends the loop. NaN equals nothing, so it runs to maxDigits
    // and the last text is returned.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits);
        out << value;
        text = out.str();
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double back = 0;
        if (in >> back && static_cast<T>(back) == value)
            break;
    }
    return text;
}

} // namespace

#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GNUC__ >= 11)
#define MARBLE_FLOAT_CHARCONV 1
#endif

std::string ShortestText(float value)
{
#ifdef MARBLE_FLOAT_CHARCONV
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end comes from r.ptr.
    return std::string(buf, r.ptr);
#else
    // Nine significant digits are enough to tell any two floats apart; a double needs 17.
    return shortestByStream(value, 9);
#endif
}

std::string ShortestText(double value)
{
#ifdef MARBLE_FLOAT_CHARCONV
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
#else
    return shortestByStream(value, 17);
#endif
}

namespace {

template <class T> std::optional<T> parseWhole(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
#ifdef MARBLE_FLOAT_CHARCONV
    T value = 0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars stops at the first character that does not fit, so "1.5x" is refused because ptr
    // stops at the x. A value out of range sets ec and is refused too.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
#else
    // from_chars takes no leading '+' or blanks; neither does this.
    if (text.front() == '+' || text.front() == ' ' || text.front() == '\t')
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    T value = 0;
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return value;
#endif
}

} // namespace

std::optional<float> ParseFloatText(std::string_view text)
{
    return parseWhole<float>(text);
}

std::optional<double> ParseDoubleText(std::string_view text)
{
    return parseWhole<double>(text);
}

} // namespace platform
