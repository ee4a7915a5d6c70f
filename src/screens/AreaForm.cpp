/*
 * Fills the area screen on opening and scrolls its list one update later. OnInit caches the
 * widgets; OnOpen reads the current area, sets the star progress, grows the pool of tiles through
 * makeTile, gives each used tile its level id and picks the index to scroll to. The list stays
 * transparent until OnUpdate has scrolled to that tile. Button actions arrive in OnUIAction, which
 * passes level taps to their tile and handles closing and the help panel.
 */
#include "screens/AreaForm.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "meta/KelvoraUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"
#include "screens/AreaFormStarRewardsItem.h"
#include "screens/MenuAreaLvItem.h"
#include "shell/GameEntry.h"

#include <algorithm>

void AreaForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _menuAreaLvRoot = gameObject().find("Content/List/Viewport/Levels");
    _starProgress = componentAt<platform::Slider>("Content/Progress/Slider");
    _progressTxt = componentAt<platform::UIText>("Content/Progress/Text");
    // The layout numbers the rewards from 1, so index 0 takes "Reward1".
    for (int k = 0; k < 3; ++k)
        _areaFormStarRewards[static_cast<std::size_t>(k)] =
            componentAt<AreaFormStarRewardsItem>("Content/StarRewards/Reward" + std::to_string(k + 1));
    _helpGo = gameObject().find("Content/Help");
    _scrollRect = componentAt<platform::ScrollRect>("Content/List");
    _scrollCanvas = componentAt<platform::CanvasGroup>("Content/List");
}

// Appends one tile to the pool and returns true. On failure the pool is unchanged and the result
// is false, which OnOpen's loop needs in order to end.
bool AreaForm::makeTile()
{
    if (_menuAreaLvRoot == nullptr)
        return false;
    std::string json, error;
    if (!GameEntry::Resource()->ReadText(TileAsset, json, &error)) {
        platform::logLine("AreaForm: no level tile: " + error);
        return false;
    }
    auto tpl = platform::TemplateCache::GetOrParse(TileAsset, json, error);
    // Without a template the tile is null as well, so a failed parse and a failed instantiation
    // both end in the branch below.
    platform::GameObject* tile =
        tpl ? tpl->Instantiate(gameObject().scene(), _menuAreaLvRoot, error) : nullptr;
    MenuAreaLvItem* item = tile != nullptr ? tile->getComponent<MenuAreaLvItem>() : nullptr;
    if (item == nullptr) {
        platform::logLine("AreaForm: level tile not made: " + error);
        // The object can exist without a MenuAreaLvItem on it; it is destroyed so that no unusable
        // child stays under the tile root.
        if (tile != nullptr)
            gameObject().scene().destroy(*tile);
        return false;
    }
    _allLvItems.push_back(item);
    return true;
}

void AreaForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    if (_helpGo != nullptr)
        _helpGo->setActive(false);
    // Clears what the last opening left. An index of -1 keeps OnUpdate idle if there is no current
    // area and the method returns early.
    _scrolledTile = nullptr;
    _scrollIndex = -1;
    _shownTiles = 0;
    const DRArea* area = GameEntry::Area()->GetCurArea();
    if (area == nullptr)
        return;
    if (auto* title = componentAt<platform::UIText>("Content/Header/Title"))
        title->setText(GameEntry::Localization()->GetString(area->AreaName()));
    // Both ends count: levels 11 to 20 make 10 tiles and a total of 30 stars. A range that runs
    // backwards gives 0.
    const int levels = std::max(0, area->MaxLv() - area->MinLv() + 1);
    const int stars = GameEntry::Area()->GetAreaStar(area->Id());
    const int total = levels * 3;
    if (_starProgress != nullptr) {
        _starProgress->setRange(0, static_cast<float>(total));
        // Set without notifying, so that filling the bar does not count as a change made by the
        // player.
        _starProgress->SetValueWithoutNotify(static_cast<float>(stars));
    }
    if (_progressTxt != nullptr)
        _progressTxt->setText(std::to_string(stars) + "/" + std::to_string(total));
    // As many tiles as the area has levels; the ones made for a bigger area wait hidden.
    while (static_cast<int>(_allLvItems.size()) < levels && makeTile()) {
    }
    // Runs over the whole pool and not just the used part: with 12 tiles and 10 levels, tiles 10
    // and 11 are switched off. _shownTiles counts tiles that exist, so it stays below levels if
    // makeTile failed.
    for (int i = 0; i < static_cast<int>(_allLvItems.size()); ++i) {
        MenuAreaLvItem* tile = _allLvItems[static_cast<std::size_t>(i)];
        const bool used = i < levels;
        tile->gameObject().setActive(used);
        if (used) {
            tile->InitData(area->MinLv() + i);
            ++_shownTiles;
        }
    }
    const int thresholds[3] = {area->Star1(), area->Star2(), area->Star3()};
    for (int k = 0; k < 3; ++k)
        if (AreaFormStarRewardsItem* item = _areaFormStarRewards[static_cast<std::size_t>(k)])
            item->SetData(thresholds[k], KelvoraUtility::ConvertAreaAwardToAwardData(thresholds[k], *area));
    // The level in play, within the tiles there are.
    if (_shownTiles > 0)
        _scrollIndex = std::clamp(GameEntry::Level()->PassedLevelId() - area->MinLv(), 0, _shownTiles - 1);
    // Hides the list until OnUpdate has scrolled it, so the jump to the player's level is not
    // seen.
    if (_scrollCanvas != nullptr)
        _scrollCanvas->setAlpha(0);
}

void AreaForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // One frame after opening, once the grid has placed the tiles.
    if (_scrollIndex < 0 || _scrolledTile != nullptr)
        return;
    // OnOpen clamped the index to the shown tiles. With MinLv 11, a PassedLevelId of 14 gives
    // index 3, the tile of level 14, and 30 in a ten-level area gives 9. Storing the tile also
    // trips the check above, so this runs once per opening.
    _scrolledTile = _allLvItems[static_cast<std::size_t>(_scrollIndex)];
    if (_scrollRect != nullptr)
        _scrollRect->ScrollTo(_scrolledTile->gameObject());
    if (_scrollCanvas != nullptr)
        _scrollCanvas->setAlpha(1);
}

void AreaForm::OnClose(bool isShutdown, void* userData)
{
    // Reset before the base class closes the form, so a further update does not scroll and
    // ScrolledTile returns nullptr.
    _scrollIndex = -1;
    _scrolledTile = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void AreaForm::CloseForm()
{
    Close();
}

void AreaForm::OpenHelp()
{
    if (_helpGo != nullptr)
        _helpGo->setActive(true);
}

void AreaForm::CloseHelp()
{
    if (_helpGo != nullptr)
        _helpGo->setActive(false);
}

bool AreaForm::OnUIAction(const std::string& action, const std::string& argument,
                          platform::GameObject& sender)
{
    if (action == "OnSelectClick") {
        // The sender may be a child of the tile, so the search climbs the parents to the nearest
        // MenuAreaLvItem.
        for (platform::GameObject* go = &sender; go != nullptr; go = go->parent())
            if (auto* tile = go->getComponent<MenuAreaLvItem>()) {
                tile->PlayUISound();
                // An unlocked level closes this form before the tile acts on the tap. A locked one
                // leaves it open, and its tile still receives the tap below.
                if (tile->IsUnlocked())
                    Close();
                tile->OnSelectClick();
                break;
            }
        // Reported as handled even if no tile was found, so the base class does not see this
        // action.
        return true;
    }
    if (action == "CloseForm" || action == "OpenHelp" || action == "CloseHelp") {
        PlayUISound(static_cast<int>(SoundType::Click));
        if (action == "CloseForm")
            CloseForm();
        else if (action == "OpenHelp")
            OpenHelp();
        else
            CloseHelp();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
