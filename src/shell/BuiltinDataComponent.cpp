/*
 * Fills in the version text and feeds the default dictionary to the localisation module, reached
 * through GameEntry. A dictionary that is absent, unreadable or empty is passed over silently; one
 * that fails to parse is logged.
 */
#include "shell/BuiltinDataComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/GameEntry.h"

void BuiltinDataComponent::InitBuildInfo()
{
    // The running engine's version comes first; the build's own constant stands in when there is
    // no engine yet.
    _version = platform::Engine::exists() ? platform::Engine::instance().version() : MARBLE_VERSION;
}

void BuiltinDataComponent::InitDefaultDictionary()
{
    auto* resource = GameEntry::Resource();
    if (resource == nullptr || !resource->HasAsset(DefaultDictionaryAsset))
        return;
    std::string text, error;
    if (!resource->ReadText(DefaultDictionaryAsset, text, &error) || text.empty())
        return;
    if (!GameEntry::Localization()->ParseData(text, &error))
        platform::logLine("default dictionary: " + error);
}
