/*
 * Shows the price of a revive and offers two exits, both guarded by takeChoice(), so the game
 * hears at most one answer per opening.
 */
#include "screens/GameResurrectionForm.h"

#include "levels/DRResurrection.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"

#include <string>

void GameResurrectionForm::OnInit(void* userData)
{
    GameResultForm::OnInit(userData);
    _priceTxt = componentAt<platform::UIText>("Content/Price");
}

void GameResurrectionForm::OnOpen(void* userData)
{
    GameResultForm::OnOpen(userData);
    // Set after the base OnOpen, which clears _game. The user data must be a SurvivalGame pointer
    // or null.
    _game = static_cast<SurvivalGame*>(userData);
    const DRResurrection* row = _game != nullptr ? _game->ResurrectionData() : nullptr;
    // No game or no row gives price 0, and with it an empty label.
    _price = row != nullptr ? row->Price() : 0;
    // Coins are not kept yet, so the revive costs nothing; the price shows what it will cost.
    if (_priceTxt != nullptr)
        _priceTxt->setText(_price > 0
                               ? GameEntry::Localization()->GetString("GameResurrectionForm.Price", _price)
                               : std::string());
}

void GameResurrectionForm::Resurrection()
{
    if (!takeChoice())
        return;
    // takeChoice() has already ruled out a null _game. The game is told before Close(), because
    // OnClose clears the pointer.
    _game->Resurrection();
    Close();
}

void GameResurrectionForm::CloseForm()
{
    if (!takeChoice())
        return;
    _game->ConfirmDefeat();
    Close();
}

std::function<void()> GameResurrectionForm::choiceFor(const std::string& action)
{
    if (action == "Resurrection")
        return [this] { Resurrection(); };
    if (action == "CloseForm")
        return [this] { CloseForm(); };
    return {};
}
