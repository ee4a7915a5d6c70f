/*
 * Maps between the Language enum, its English names, operating system locale codes and asset
 * variant strings. One constant table, kLanguages, drives the name lookups and the final step of
 * the locale lookup, while the variants sit in a switch of their own. Text from a locale or
 * variant first goes through lower, so later comparisons can assume lower case and '-' separators.
 * Locales whose region or script decides the language are handled by explicit branches before the
 * table is searched. A lookup that finds nothing ends in Unspecified.
 */
#include "platform/framework/Language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {

struct LanguageInfo
{
    Language language;
    const char* name;
    // Empty where the primary code alone can't select the language: "pt" names PortuguesePortugal,
    // so PortugueseBrazil is reached only through the region check in LanguageFromLocale.
    const char* code; // ISO 639-1
};

// An enumerator without a row here would be reported as "Unspecified" by LanguageName and could
// not be found by name.
constexpr LanguageInfo kLanguages[] = {
    {Language::Unspecified, "Unspecified", ""},
    {Language::Afrikaans, "Afrikaans", "af"},
    {Language::Albanian, "Albanian", "sq"},
    {Language::Arabic, "Arabic", "ar"},
    {Language::Basque, "Basque", "eu"},
    {Language::Belarusian, "Belarusian", "be"},
    {Language::Bulgarian, "Bulgarian", "bg"},
    {Language::Catalan, "Catalan", "ca"},
    {Language::ChineseSimplified, "ChineseSimplified", "zh"},
    {Language::ChineseTraditional, "ChineseTraditional", ""},
    {Language::Croatian, "Croatian", "hr"},
    {Language::Czech, "Czech", "cs"},
    {Language::Danish, "Danish", "da"},
    {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"},
    {Language::Estonian, "Estonian", "et"},
    {Language::Faroese, "Faroese", "fo"},
    {Language::Finnish, "Finnish", "fi"},
    {Language::French, "French", "fr"},
    {Language::Georgian, "Georgian", "ka"},
    {Language::German, "German", "de"},
    {Language::Greek, "Greek", "el"},
    {Language::Hebrew, "Hebrew", "he"},
    {Language::Hungarian, "Hungarian", "hu"},
    {Language::Icelandic, "Icelandic", "is"},
    {Language::Indonesian, "Indonesian", "id"},
    {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Latvian, "Latvian", "lv"},
    {Language::Lithuanian, "Lithuanian", "lt"},
    {Language::Macedonian, "Macedonian", "mk"},
    {Language::Malayalam, "Malayalam", "ml"},
    {Language::Norwegian, "Norwegian", "no"},
    {Language::Persian, "Persian", "fa"},
    {Language::Polish, "Polish", "pl"},
    {Language::PortugueseBrazil, "PortugueseBrazil", ""},
    {Language::PortuguesePortugal, "PortuguesePortugal", "pt"},
    {Language::Romanian, "Romanian", "ro"},
    {Language::Russian, "Russian", "ru"},
    {Language::SerboCroatian, "SerboCroatian", "sh"},
    {Language::SerbianCyrillic, "SerbianCyrillic", "sr"},
    {Language::SerbianLatin, "SerbianLatin", ""},
    {Language::Slovak, "Slovak", "sk"},
    {Language::Slovenian, "Slovenian", "sl"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Swedish, "Swedish", "sv"},
    {Language::Thai, "Thai", "th"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"},
    {Language::Vietnamese, "Vietnamese", "vi"},
};

std::string lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

} // namespace

const char* LanguageName(Language language)
{
    for (const auto& l : kLanguages)
        if (l.language == language)
            return l.name;
    return "Unspecified";
}

Language LanguageFromName(std::string_view name)
{
    // The comparison is exact, so "english" gives Unspecified while "English" is found.
    for (const auto& l : kLanguages)
        if (name == l.name)
            return l.language;
    return Language::Unspecified;
}

// Cuts the encoding or modifier, splits off the primary code, tries the languages that need
// special treatment, then searches the table. "en_US.UTF-8" becomes "en-us", then primary "en"
// with rest "us", and matches the English row.
Language LanguageFromLocale(std::string_view locale)
{
    std::string code = lower(locale);
    // "zh-CN.UTF-8", "en_US@euro": the part after '.' or '@' is not the language.
    if (auto cut = code.find_first_of(".@"); cut != std::string::npos)
        code.resize(cut);
    if (code.empty())
        return Language::Unspecified;
    // Without a '-', find gives npos and substr takes the whole code, which leaves rest empty.
    std::string primary = code.substr(0, code.find('-'));
    std::string rest = code.size() > primary.size() ? code.substr(primary.size() + 1) : std::string();
    // Compares whole subtags, not substrings. For "zh-Hant-HK" rest is "hant-hk", so has("hk") is
    // true and has("han") is false.
    auto has = [&](std::string_view part) {
        std::size_t pos = 0;
        // With <= an empty rest still gets one pass, which compares "" with the part; pos then
        // becomes 1 and the loop ends.
        while (pos <= rest.size()) {
            std::size_t end = rest.find('-', pos);
            if (end == std::string::npos)
                end = rest.size();
            if (std::string_view(rest).substr(pos, end - pos) == part)
                return true;
            pos = end + 1;
        }
        return false;
    };
    // A plain "zh" or "zh-CN" has none of the listed subtags and falls to ChineseSimplified.
    if (primary == "zh") {
        if (has("hant") || has("tw") || has("hk") || has("mo"))
            return Language::ChineseTraditional;
        return Language::ChineseSimplified;
    }
    if (primary == "pt")
        return has("br") ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    if (primary == "sr")
        return has("latn") ? Language::SerbianLatin : Language::SerbianCyrillic;
    // The table knows Norwegian only as "no", so the codes of its two written forms are mapped
    // here.
    if (primary == "nb" || primary == "nn")
        return Language::Norwegian;
    // "iw" and, below, "in" are the older ISO 639 codes for Hebrew and Indonesian; the table holds
    // the current "he" and "id".
    if (primary == "iw")
        return Language::Hebrew;
    if (primary == "in")
        return Language::Indonesian;
    // Rows with an empty code are passed over, so a locale like "-US", whose primary part is
    // empty, matches none of them.
    for (const auto& l : kLanguages)
        if (*l.code != '\0' && primary == l.code)
            return l.language;
    return Language::Unspecified;
}

const char* LanguageVariant(Language language)
{
    switch (language) {
    case Language::English:
        return "en-us";
    case Language::ChineseSimplified:
        return "zh-cn";
    case Language::ChineseTraditional:
        return "zh-tw";
    case Language::Korean:
        return "ko-kr";
    default:
        return "";
    }
}

// Tests each language that has a variant against LanguageVariant, so the strings exist in one
// place. A variant added to that switch must also join this list. "ZH_TW" matches after lower, but
// an encoding suffix is not cut here, so "en-us.utf-8" gives Unspecified.
Language LanguageFromVariant(std::string_view variant)
{
    std::string v = lower(variant);
    for (Language l :
         {Language::English, Language::ChineseSimplified, Language::ChineseTraditional, Language::Korean})
        if (v == LanguageVariant(l))
            return l;
    return Language::Unspecified;
}

} // namespace platform
