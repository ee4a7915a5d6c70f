#pragma once
// Localised strings by key. Dictionaries are XML:
//   <Dictionaries><Dictionary Language="English"><String Key="Common.Level" Value="Level"/>...
// Only the Dictionary whose Language is the current language is taken. GetString formats "{0}"
// placeholders with its arguments; a missing key reads "<NoKey>key".
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/Language.h"
#include "platform/framework/TextFormat.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class LocalizationComponent final : public FrameworkComponent
{
public:
    Language GetLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }
    // The operating system's language (Unspecified without an engine or for an unknown locale).
    Language SystemLanguage() const;

    // Loads a dictionary asset through the resource module; reports LoadDictionarySuccessEventArgs or
    // LoadDictionaryFailureEventArgs (missing file, unreadable file, bad XML) with the user data.
    void ReadData(const std::string& dictionaryAssetName, void* userData = nullptr);
    void ReadData(const std::string& dictionaryAssetName, int priority, void* userData);
    // Adds the strings of the current language's dictionary; a key already known from an earlier
    // dictionary takes the new value, a key repeated within this text keeps its first value (logged).
    // False (with the reason in `error`) for text that is not a dictionary document.
    bool ParseData(std::string_view text, std::string* error = nullptr);

    template <class... A> std::string GetString(std::string_view key, const A&... args) const
    {
        auto it = strings_.find(key);
        if (it == strings_.end())
            return "<NoKey>" + std::string(key);
        return Format(it->second, args...);
    }
    bool HasRawString(std::string_view key) const { return strings_.find(key) != strings_.end(); }
    // The unformatted value, or "" when absent.
    std::string GetRawString(std::string_view key) const;
    // False when the key exists already.
    bool AddRawString(std::string key, std::string value);
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { strings_.clear(); }
    int DictionaryCount() const { return static_cast<int>(strings_.size()); }
    // Counts the dictionaries parsed, so a label can tell it shows the strings of an older one.
    int Generation() const { return generation_; }

private:
    // Load callbacks hold a weak copy, so a load served after this module is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Language language_ = Language::English;
    std::map<std::string, std::string, std::less<>> strings_;
    int generation_ = 0;
};

} // namespace platform
