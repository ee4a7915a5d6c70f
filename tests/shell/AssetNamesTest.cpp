// Every sprite and template the game asks for by name has a drawn asset behind it.
#include "platform/engine/Sprite.h"
#include "shell/AssetUtility.h"
#include "shell/EntityExtension.h"
#include "shell/SpriteAtlasComponent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = MARBLE_SOURCE_ASSETS;

// Sprite names a template uses: "sprite" values, and the sprite keys of animator tracks.
void collectSprites(const nlohmann::json& j, std::set<std::string>& out)
{
    // Plain values such as numbers and strings match neither branch, which ends the recursion.
    if (j.is_object())
    {
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
            // The walk goes into members under any key, so sprites of nested children are found at
            // any depth.
            collectSprites(*it, out);
        }
        // An animator track keeps its sprite names inside its keys, not under a "sprite" member,
        // so the walk above would miss them.
        if (j.value("property", std::string()) == "sprite" && j.contains("keys"))
            for (const auto& key : j["keys"])
            {
                // A key is either a pair such as [0.5, "seat_1"], whose second element is the
                // name, or an object carrying the name in "text".
                if (key.is_array() && key.size() == 2 && key[1].is_string())
                    out.insert(key[1].get<std::string>());
                else if (key.is_object() && key.contains("text"))
                    out.insert(key["text"].get<std::string>());
            }
    }
    else if (j.is_array())
        for (const auto& e : j)
            collectSprites(e, out);
}

std::set<std::string> spritesOfTemplates()
{
    std::set<std::string> names;
    for (const char* folder : {"GameMain/Entities", "GameMain/UI/UIForms", "GameMain/Scenes"})
        for (const auto& f : fs::recursive_directory_iterator(kAssets / folder))
            if (f.path().extension() == ".json")
            {
                std::ifstream in(f.path());
                // With exceptions off, a malformed file gives a discarded value. It is reported
                // with its path, and as it is neither object nor array it adds no names, so the
                // other files are still checked.
                auto doc = nlohmann::json::parse(in, nullptr, false);
                EXPECT_FALSE(doc.is_discarded()) << f.path();
                collectSprites(doc, names);
            }
    return names;
}

// These names are put together in code and need not stand in any template, so they are listed by
// hand. A name newly used in code is only checked once it is added here.
std::set<std::string> spritesOfCode()
{
    std::set<std::string> names;
    for (int layer = 1; layer <= 3; ++layer)
    {
        names.insert(AssetUtility::IceBallSpriteName + std::to_string(layer));
        names.insert(AssetUtility::TengBallSpriteName + std::to_string(layer));
    }
    for (const auto* n : {&AssetUtility::MaskBallSpriteName, &AssetUtility::LightBugSpriteName,
                          &AssetUtility::SlowRuleSpriteName, &AssetUtility::PauseRuleSpriteName,
                          &AssetUtility::BackRuleSpriteName})
        names.insert(*n);
    for (const char* n : SpriteAtlasComponent::BallMaterialNames)
        names.insert(n);
    for (int area = 1; area <= 6; ++area)
    {
        names.insert("rail_" + std::to_string(area));
        names.insert("seat_" + std::to_string(area));
        names.insert("cross_" + std::to_string(area));
    }
    // Item 0 is left out, and Count is the end of the range, not an item.
    for (int item = 1; item < static_cast<int>(ItemType::Count); ++item)
        names.insert(SpriteAtlasComponent::ItemTypeName(item));
    names.insert("SingleCoin");
    // The list skips 7 and 8, the bird and fairy balls, which is why it is not a plain range.
    for (int type : {1, 2, 3, 4, 5, 6, 9})
        names.insert(SpriteAtlasComponent::BulletTailSpriteName(type));
    return names;
}

} // namespace

TEST(AssetNames, EverySpriteAskedForIsDrawn)
{
    platform::SpriteLibrary library(nullptr);
    library.setRoot((kAssets / "GameMain/Sprites").string());
    std::set<std::string> names = spritesOfTemplates();
    names.merge(spritesOfCode());
    // Without this floor, a walk that collected almost nothing would let the loop below pass.
    ASSERT_GT(names.size(), 50u);
    for (const auto& name : names)
        EXPECT_TRUE(library.exists(name)) << "no sprite '" << name << "'";
}

TEST(AssetNames, EveryTemplateAskedForExists)
{
    std::set<std::string> templates;
    // This covers the whole type table. Many types share the "Ball" template, which the set
    // reduces to one check.
    for (int type = -3; type <= 13; ++type)
        templates.insert(std::string(EntityExtension::GetEntityTypeInfo(type).TemplateName));
    for (int effect = 1; effect <= 21; ++effect)
        templates.insert(EntityExtension::GetEffectAssetName(effect));
    // SkillPause and None are left out because they have no marker template.
    for (auto rule : {EffectRuleType::Slow, EffectRuleType::Pause, EffectRuleType::Back})
        templates.insert(EntityExtension::GetRuleEffectAssetName(rule));
    templates.insert(EntityExtension::GetSkillAssetName(SkillType::LandMine));
    templates.insert("Effect/LightBug/lightbug");
    templates.insert("Skill/Missile_Tail");
    // A number without a template gives an empty name, which is not a file to look for.
    templates.erase("");
    for (const auto& name : templates)
    {
        // Asset paths begin with "Assets/", which kAssets already stands for, so the prefix is
        // cut: "Ball" becomes Assets/GameMain/Entities/Ball.json and is looked up as
        // GameMain/Entities/Ball.json under kAssets.
        fs::path file = kAssets / fs::path(AssetUtility::GetEntityAsset(name).substr(std::string("Assets/").size()));
        EXPECT_TRUE(fs::exists(file)) << "no template '" << name << "' (" << file << ")";
    }
}
