#pragma once
// Languages by name ("English", as stored in the settings), by the operating system's locale code
// ("zh-CN", "ko_KR") and by the asset variant the game ships ("en-us", "zh-cn", "zh-tw", "ko-kr").
#include <string_view>

namespace platform {

enum class Language
{
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerboCroatian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "English", "ChineseSimplified", ...; "Unspecified" for Unspecified.
const char* LanguageName(Language language);
// The inverse of LanguageName; Unspecified for an unknown name.
Language LanguageFromName(std::string_view name);
// "en", "en-US", "zh-CN", "zh_TW", "zh-Hant-HK", "ko-KR", "fr", ... (case does not matter);
// Unspecified for an empty or unknown code.
Language LanguageFromLocale(std::string_view locale);
// "en-us", "zh-cn", "zh-tw", "ko-kr" for the four shipped languages, "" for the rest.
const char* LanguageVariant(Language language);
// The inverse of LanguageVariant (case does not matter); Unspecified for anything else.
Language LanguageFromVariant(std::string_view variant);

} // namespace platform
