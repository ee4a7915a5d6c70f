/*
 * Shows the player's coins and repaints on each CoinsUpdateEventArgs event. InitCoin finds the
 * widgets, paints once and subscribes; Release ends the subscription. A tap goes to the menu form
 * if InitCoin was given one, and otherwise opens the shop form directly.
 */
#include "screens/CoinItme.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <string>

void CoinItme::InitCoin(MenuForm* menuForm, bool canAdd)
{
    // InitCoin can be called again on the same display; releasing first keeps it at one
    // subscription.
    Release();
    _menuForm = menuForm;
    _canAdd = canAdd;
    if (platform::GameObject* num = gameObject().find("Num"))
        _coins = num->getComponent<platform::UIText>();
    _addIcon = gameObject().find("Add");
    _button = gameObject().getComponent<platform::Button>();
    refresh();
    if (_button != nullptr) {
        // Cleared even when adding is not allowed, so a listener from an earlier InitCoin does not
        // remain.
        _button->onClick.RemoveAllListeners();
        if (_canAdd)
            _button->onClick.AddListener([this] { onClick(); });
    }
    if (_addIcon != nullptr)
        _addIcon->setActive(_canAdd);
    _events.Add(GameEntry::Event(), CoinsUpdateEventArgs::EventId, this, &CoinItme::coinsUpdate);
}

void CoinItme::Release()
{
    _events.Clear();
}

void CoinItme::refresh()
{
    if (_coins != nullptr)
        _coins->setText(std::to_string(GameEntry::Items() != nullptr ? GameEntry::Items()->GetCoins() : 0));
}

void CoinItme::coinsUpdate(void*, platform::GameEventArgs&)
{
    refresh();
}

void CoinItme::onClick()
{
    if (!_canAdd)
        return;
    if (_menuForm != nullptr)
        _menuForm->OnAddCoinButtonClick();
    else if (auto* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, UIFormId::GameShopForm);
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
}
