#pragma once
// The revive offer shown when a ball reaches the hole: revive (the chain is pushed back and play
// goes on) or give up (the chain runs into the hole and the defeat screen follows).
#include "screens/GameResultForm.h"

class GameResurrectionForm final : public GameResultForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;

    void Resurrection();
    // Declines the revive.
    void CloseForm();

    int Price() const { return _price; }

private:
    std::function<void()> choiceFor(const std::string& action) override;

    platform::UIText* _priceTxt = nullptr;
    int _price = 0;
};
