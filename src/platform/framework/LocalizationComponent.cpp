#include "platform/framework/LocalizationComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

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
    auto* resources = ComponentRegistry::Get<ResourceComponent>();
    if (resources == nullptr) {
        logf("localization: cannot load '%s': no resource module", dictionaryAssetName.c_str());
        FireFrameworkEvent(this, LoadDictionaryFailureEventArgs::Create(dictionaryAssetName,
                                                                        "no resource module", userData));
        return;
    }
    LoadAssetCallbacks callbacks;
    std::weak_ptr<int> alive = alive_;
    callbacks.success = [this, alive](const std::string& name, const std::string& data, float duration,
                                      void* user) {
        if (alive.expired())
            return;
        std::string error;
        if (ParseData(data, &error)) {
            FireFrameworkEvent(this, LoadDictionarySuccessEventArgs::Create(name, duration, user));
            return;
        }
        logf("localization: dictionary '%s' is invalid: %s", name.c_str(), error.c_str());
        FireFrameworkEvent(this, LoadDictionaryFailureEventArgs::Create(name, error, user));
    };
    callbacks.failure = [this, alive](const std::string& name, LoadResourceStatus status,
                                      const std::string& message, void* user) {
        if (alive.expired())
            return;
        FireFrameworkEvent(this, LoadDictionaryFailureEventArgs::Create(
                                     name, std::string(ToString(status)) + ": " + message, user));
    };
    resources->LoadAsset(dictionaryAssetName, priority, std::move(callbacks), userData);
}

bool LocalizationComponent::ParseData(std::string_view text, std::string* error)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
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
    std::map<std::string, bool, std::less<>> seen;
    bool found = false;
    for (pugi::xml_node dict : root.children("Dictionary")) {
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
            // A later dictionary overrides what an earlier one (the built-in default) said.
            strings_[key] = s.attribute("Value").as_string();
        }
    }
    if (!found)
        logf("localization: no dictionary for language '%s'", wanted);
    return true;
}

std::string LocalizationComponent::GetRawString(std::string_view key) const
{
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

bool LocalizationComponent::AddRawString(std::string key, std::string value)
{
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
