/*
 * Turns dictionary XML into the key-to-value map that string lookups read. An asset load hands its
 * text to ParseData, which checks size, encoding and XML structure before it touches the map, then
 * merges in the strings of the current language. The language is read at parse time, so it must be
 * set before a load is served; changing it later neither removes nor reloads strings. Strings can
 * also be added or removed singly, which leaves the generation count as it was.
 */
#include "platform/framework/LocalizationComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LoadLimits.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/TextAssetRead.h"
#include "platform/framework/Utf8.h"

#include <pugixml.hpp>

namespace platform {

Language LocalizationComponent::SystemLanguage() const
{
    if (!Engine::exists())
        return Language::Unspecified;
    return LanguageFromLocale(Engine::instance().systemLanguage());
}

void LocalizationComponent::ReadData(const std::string& dictionaryAssetName, void* userData)
{
    ReadData(dictionaryAssetName, 0, userData);
}

void LocalizationComponent::ReadData(const std::string& dictionaryAssetName, int priority, void* userData)
{
    ReadTextAsset(this, alive_, dictionaryAssetName, priority, userData,
                  {"localization", "dictionary ",
                   [this](std::string_view text, std::string* error) { return ParseData(text, error); },
                   LoadDictionarySuccessEventArgs::Create, LoadDictionaryFailureEventArgs::Create});
}

// Each failing return comes before the first write to strings_, so a refused text leaves the
// strings and the generation as they were.
bool LocalizationComponent::ParseData(std::string_view text, std::string* error)
{
    if (text.size() > limits::MaxFileBytes) {
        if (error)
            *error = "the dictionary is larger than " + std::to_string(limits::MaxFileBytes) + " bytes";
        return false;
    }
    // Every text of the game is UTF-8; anything else would draw as garbage or break the shaper.
    if (!IsValidUtf8(text)) {
        if (error)
            *error = "the dictionary is not valid UTF-8";
        return false;
    }
    pugi::xml_document doc;
    // Naming the encoding keeps pugixml from guessing one from the first bytes, which matches the
    // UTF-8 check above.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        if (error)
            *error = std::string("XML error at offset ") + std::to_string(parsed.offset) + ": " +
                     parsed.description();
        return false;
    }
    pugi::xml_node root = doc.child("Dictionaries");
    if (!root) {
        if (error)
            *error = "no <Dictionaries> element";
        return false;
    }
    const char* wanted = LanguageName(language_);
    // Holds the keys met in this call, across all matching Dictionary elements, while strings_
    // also holds those of earlier calls. If strings_ has A=1 and this text gives A=2 and then A=3,
    // the 2 replaces the 1 and the 3 is skipped.
    std::map<std::string, bool, std::less<>> seen;
    bool found = false;
    for (pugi::xml_node dict : root.children("Dictionary")) {
        // The match is exact, including case. A missing attribute reads as "", which equals no
        // language name, so such a dictionary is passed over.
        if (std::string_view(dict.attribute("Language").as_string()) != wanted)
            continue;
        found = true;
        for (pugi::xml_node s : dict.children("String")) {
            std::string key = s.attribute("Key").as_string();
            if (key.empty()) {
                logLine("localization: a string without a key is skipped");
                continue;
            }
            if (!seen.emplace(key, true).second) {
                logf("localization: key '%s' is given twice; the first value is kept", key.c_str());
                continue;
            }
            std::string value = s.attribute("Value").as_string();
            // A character reference to a lone surrogate decodes to bytes that are no UTF-8.
            if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
                logLine("localization: a string that is not valid UTF-8 is skipped");
                continue;
            }
            // A later dictionary overrides what an earlier one (the built-in default) said.
            strings_[key] = std::move(value);
        }
    }
    if (!found)
        logf("localization: no dictionary for language '%s'", wanted);
    // A document without the current language still counts as parsed: the generation rises and the
    // result is true, though no string was added.
    ++generation_;
    return true;
}

std::string LocalizationComponent::GetRawString(std::string_view key) const
{
    // The map's std::less<> compares a string_view with the stored keys directly, so a lookup
    // builds no temporary string.
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

bool LocalizationComponent::AddRawString(std::string key, std::string value)
{
    // emplace leaves an existing entry alone, unlike ParseData, which overwrites values from
    // earlier dictionaries.
    return strings_.emplace(std::move(key), std::move(value)).second;
}

bool LocalizationComponent::RemoveRawString(std::string_view key)
{
    auto it = strings_.find(key);
    if (it == strings_.end())
        return false;
    strings_.erase(it);
    return true;
}

} // namespace platform
