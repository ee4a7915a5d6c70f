/*
 * Gathers asset path builders and shared string constants in one class of static members, so no
 * instance is needed. Besides the two path caches, the language name is the only state that
 * changes. GetDictionaryAsset reads it on each call, so set the language before asking for
 * dictionary paths; a path already returned does not follow a later change.
 */
#pragma once
// Asset path formats and the shared sprite and hand-over names.
#include <string>
#include <string_view>

class AssetUtility
{
public:
    // Hand-over keys between the game and the menu procedure.
    static inline const std::string IsUnlockNewLevel = "isunlocknewlevel";
    // The key values do not share one style of capitals, so use the constants rather than typing
    // the text again.
    static inline const std::string GetLevelStars = "GetLevelStars";
    static inline const std::string ShowInterstitialAd = "ShowInterstitialAd";
    static inline const std::string StartLevelOnOpen = "StartLevelOnOpen";

    static inline const std::string IceBallSpriteName = "specialball_ice";
    static inline const std::string TengBallSpriteName = "specialball_teng";
    static inline const std::string MaskBallSpriteName = "specialball_mask";
    static inline const std::string LightBugSpriteName = "board_lightbug";
    static inline const std::string SlowRuleSpriteName = "rule_slow";
    static inline const std::string PauseRuleSpriteName = "rule_pause";
    static inline const std::string BackRuleSpriteName = "rule_back";
    static inline const std::string RuleEffectPause = "";
    static inline const std::string RuleEffectSlow = "";
    static inline const std::string RuleEffectBack = "";

    // fromBytes picks the "bytes" extension here and in the next two; otherwise dictionaries end
    // in "xml" and the other two in "txt".
    static std::string GetConfigAsset(const std::string& assetName, bool fromBytes);
    static std::string GetDataTableAsset(const std::string& assetName, bool fromBytes);
    static std::string GetDictionaryAsset(const std::string& assetName, bool fromBytes);
    static std::string GetFontAsset(const std::string& assetName);
    static std::string GetMapAsset();
    static std::string GetLevelManifest();
    static std::string GetLevelConfig(int id);
    static std::string GetRailConfig(int id);
    static std::string GetEditorMapDataPath(int id);
    static std::string GetSceneAsset(const std::string& assetName);
    static std::string GetMusicAsset(const std::string& assetName);
    static std::string GetSoundAsset(const std::string& assetName);
    static std::string GetEntityAsset(const std::string& assetName);
    static std::string GetUIFormAsset(const std::string& assetName);
    static std::string GetUISoundAsset(const std::string& assetName);
    // The same paths made once per name and kept, for the shows and sounds of play.
    static const std::string& EntityAssetPath(std::string_view assetName);
    // The reference stays valid for the rest of the run, so a caller may hold it without copying.
    static const std::string& SoundAssetPath(std::string_view assetName);

    // The language folder the dictionary path uses ("en-us", "zh-cn", "zh-tw", "ko-kr").
    static void SetLanguageName(std::string name) { s_languageName = std::move(name); }
    // Refers to the live string: after SetLanguageName it reads as the new name, so copy it when
    // the old one is still needed.
    static const std::string& LanguageName() { return s_languageName; }

private:
    // Being inline, this is one variable shared by all files that include the header. It is not
    // checked against the folders that exist.
    static inline std::string s_languageName = "en-us";
};
