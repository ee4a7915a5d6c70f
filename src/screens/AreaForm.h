#pragma once
// The area overview: a tile for each level of the current area (made as the area needs them and
// kept), scrolled to the player's level, the area's star progress and its three star rewards.
#include "screens/UGuiForm.h"

#include <array>
#include <vector>

namespace platform {
class CanvasGroup;
class ScrollRect;
class Slider;
class UIText;
} // namespace platform

class AreaFormStarRewardsItem;
class MenuAreaLvItem;

class AreaForm final : public UGuiForm
{
public:
    static constexpr const char* TileAsset = "Assets/GameMain/UI/UIItems/MenuAreaLvItem.json";

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void CloseForm();
    void OpenHelp();
    void CloseHelp();

    int TileCount() const { return static_cast<int>(_allLvItems.size()); }
    int ShownTiles() const { return _shownTiles; }
    // The tile the list is scrolled to; nullptr before the list shows.
    MenuAreaLvItem* ScrolledTile() const { return _scrolledTile; }
    MenuAreaLvItem* Tile(int i) const { return _allLvItems.at(static_cast<std::size_t>(i)); }

private:
    bool makeTile();

    platform::GameObject* _menuAreaLvRoot = nullptr;
    platform::Slider* _starProgress = nullptr;
    platform::UIText* _progressTxt = nullptr;
    std::array<AreaFormStarRewardsItem*, 3> _areaFormStarRewards{};
    platform::GameObject* _helpGo = nullptr;
    platform::ScrollRect* _scrollRect = nullptr;
    platform::CanvasGroup* _scrollCanvas = nullptr;
    std::vector<MenuAreaLvItem*> _allLvItems;
    int _shownTiles = 0;
    int _scrollIndex = -1;
    MenuAreaLvItem* _scrolledTile = nullptr;
};
