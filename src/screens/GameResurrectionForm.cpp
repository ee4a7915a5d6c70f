#include "screens/GameResurrectionForm.h"

#include "levels/DRResurrection.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"

#include <string>

void GameResurrectionForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    if (platform::GameObject* obj = gameObject().find("Content/Price"))
        _priceTxt = obj->getComponent<platform::UIText>();
}

void GameResurrectionForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _game = static_cast<SurvivalGame*>(userData);
    _decided = false;
    const DRResurrection* row = _game != nullptr ? _game->ResurrectionData() : nullptr;
    _price = row != nullptr ? row->Price() : 0;
    // Coins are not kept yet, so the revive costs nothing; the price shows what it will cost.
    if (_priceTxt != nullptr)
        _priceTxt->setText(_price > 0
                               ? GameEntry::Localization()->GetString("GameResurrectionForm.Price", _price)
                               : std::string());
}

void GameResurrectionForm::OnClose(bool isShutdown, void* userData)
{
    // Closed without a choice (the game left): nothing to do.
    _game = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void GameResurrectionForm::Resurrection()
{
    if (_game == nullptr || _decided)
        return;
    _decided = true;
    _game->Resurrection();
    Close();
}

void GameResurrectionForm::CloseForm()
{
    if (_game == nullptr || _decided)
        return;
    _decided = true;
    _game->ConfirmDefeat();
    Close();
}

bool GameResurrectionForm::OnUIAction(const std::string& action, const std::string& argument,
                                      platform::GameObject& sender)
{
    if (action == "Resurrection" || action == "CloseForm") {
        PlayUISound(static_cast<int>(SoundType::Click));
        if (action == "Resurrection")
            Resurrection();
        else
            CloseForm();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
