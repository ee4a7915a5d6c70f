#pragma once
// A coin display: the player's coins, and, where it may add, a "+" that leads to the shop (the
// menu's shop page, or the shop screen outside the menu).
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"

namespace platform {
class Button;
class UIText;
} // namespace platform

class MenuForm;

class CoinItme final : public platform::Component
{
public:
    // Children: "Num" (the count), "Add" (the "+"); the button is on the display itself.
    void InitCoin(MenuForm* menuForm, bool canAdd);
    void Release();
    bool CanAdd() const { return _canAdd; }
    void onDestroy() override { Release(); }

private:
    void refresh();
    void onClick();
    void coinsUpdate(void* sender, platform::GameEventArgs& e);

    platform::UIText* _coins = nullptr;
    platform::Button* _button = nullptr;
    platform::GameObject* _addIcon = nullptr;
    bool _canAdd = false;
    MenuForm* _menuForm = nullptr;
    platform::EventSubscriptions _events;
};
