/*
 * Builds asset paths by joining a fixed folder, a name or number and an extension. Nothing here
 * checks that the asset exists or that the name is well formed. The Get functions return a fresh
 * string, while EntityAssetPath and SoundAssetPath return references into maps filled on first use
 * and kept until the program ends. The dictionary path also depends on the language name held by
 * the class.
 */
#include "shell/AssetUtility.h"

#include <map>

namespace {
// Gives the extension without its dot, which the callers add. With fromBytes set, textExt is
// ignored.
const char* extension(bool fromBytes, const char* textExt)
{
    return fromBytes ? "bytes" : textExt;
}

using PathCache = std::map<std::string, std::string, std::less<>>;

// std::less<> lets the map be searched with a string_view, so only a miss builds a key string. The
// returned reference stays valid because std::map does not move its nodes and nothing is erased.
// The key is the name alone, so each cache must serve a single folder and extension.
const std::string& cachedPath(PathCache& cache, std::string_view name, const char* folder, const char* ext)
{
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    std::string path = folder;
    path.append(name).append(ext);
    return cache.emplace(std::string(name), std::move(path)).first->second;
}
} // namespace

std::string AssetUtility::GetConfigAsset(const std::string& assetName, bool fromBytes)
{
    return "Assets/GameMain/Configs/" + assetName + "." + extension(fromBytes, "txt");
}

std::string AssetUtility::GetDataTableAsset(const std::string& assetName, bool fromBytes)
{
    return "Assets/GameMain/DataTables/" + assetName + "." + extension(fromBytes, "txt");
}

// With the language "en-us", the name "Main" and fromBytes false this gives
// "Assets/GameMain/Localization/en-us/Dictionaries/Main.xml".
std::string AssetUtility::GetDictionaryAsset(const std::string& assetName, bool fromBytes)
{
    return "Assets/GameMain/Localization/" + s_languageName + "/Dictionaries/" + assetName + "." +
           extension(fromBytes, "xml");
}

std::string AssetUtility::GetFontAsset(const std::string& assetName)
{
    return "Assets/GameMain/Fonts/" + assetName + ".ttf";
}

std::string AssetUtility::GetMapAsset()
{
    return "Assets/GameMain/Maps/IslandMap.json";
}

std::string AssetUtility::GetLevelManifest()
{
    return "Assets/GameMain/InGameConfig/LevelManifest.asset";
}

std::string AssetUtility::GetLevelConfig(int id)
{
    return "Assets/GameMain/InGameConfig/level" + std::to_string(id) + ".json";
}

std::string AssetUtility::GetRailConfig(int id)
{
    return "Assets/GameMain/InGameConfig/rail" + std::to_string(id) + ".json";
}

std::string AssetUtility::GetEditorMapDataPath(int id)
{
    return "Assets/MapEditor/MapData/MapData" + std::to_string(id) + ".json";
}

std::string AssetUtility::GetSceneAsset(const std::string& assetName)
{
    return "Assets/GameMain/Scenes/" + assetName + ".json";
}

std::string AssetUtility::GetMusicAsset(const std::string& assetName)
{
    return "Assets/GameMain/Music/" + assetName + ".ogg";
}

std::string AssetUtility::GetSoundAsset(const std::string& assetName)
{
    return "Assets/GameMain/Sounds/" + assetName + ".wav";
}

// Copies the cached path, so the caller owns the result.
std::string AssetUtility::GetEntityAsset(const std::string& assetName)
{
    return EntityAssetPath(assetName);
}

std::string AssetUtility::GetUIFormAsset(const std::string& assetName)
{
    return "Assets/GameMain/UI/UIForms/" + assetName + ".json";
}

std::string AssetUtility::GetUISoundAsset(const std::string& assetName)
{
    return "Assets/GameMain/UI/UISounds/" + assetName + ".wav";
}

const std::string& AssetUtility::EntityAssetPath(std::string_view assetName)
{
    static PathCache cache;
    return cachedPath(cache, assetName, "Assets/GameMain/Entities/", ".json");
}

// Keeps its own cache because an entity and a sound may share a name.
const std::string& AssetUtility::SoundAssetPath(std::string_view assetName)
{
    static PathCache cache;
    return cachedPath(cache, assetName, "Assets/GameMain/Sounds/", ".wav");
}
