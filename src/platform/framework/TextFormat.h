#pragma once
// Composite formatting as the screens write it: "{0}{1}", "x{0}", "{0:D2}", "{1:F1}"; "{{" and
// "}}" stand for braces. A placeholder without a matching argument stays as written.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// How one argument reads in a formatted text: integers in decimal, floats in their shortest exact
// form ("0.3", "2"), bools as "True"/"False".
std::string FormatArg(std::string_view s);
inline std::string FormatArg(const std::string& s)
{
    return s;
}
inline std::string FormatArg(const char* s)
{
    return s ? std::string(s) : std::string();
}
std::string FormatArg(bool b);
std::string FormatArg(long long v);
std::string FormatArg(unsigned long long v);
std::string FormatArg(float v);
std::string FormatArg(double v);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string FormatArg(T v)
{
    if constexpr (std::is_signed_v<T>)
        return FormatArg(static_cast<long long>(v));
    else
        return FormatArg(static_cast<unsigned long long>(v));
}
inline std::string FormatArg(char c)
{
    return std::string(1, c);
}

std::string FormatList(std::string_view format, const std::string* args, std::size_t count);

template <class... A> std::string Format(std::string_view format, const A&... args)
{
    if constexpr (sizeof...(A) == 0)
        return FormatList(format, nullptr, 0);
    else {
        const std::string parts[] = {FormatArg(args)...};
        return FormatList(format, parts, sizeof...(A));
    }
}

} // namespace platform
