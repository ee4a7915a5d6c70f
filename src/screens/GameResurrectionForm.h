#pragma once
// The revive offer shown when a ball reaches the hole: revive (the chain is pushed back and play
// goes on) or give up (the chain runs into the hole and the defeat screen follows).
#include "screens/UGuiForm.h"

namespace platform {
class UIText;
}

class SurvivalGame;

class GameResurrectionForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void Resurrection();
    // Declines the revive.
    void CloseForm();

    int Price() const { return _price; }

private:
    platform::UIText* _priceTxt = nullptr;
    SurvivalGame* _game = nullptr;
    int _price = 0;
    bool _decided = false;
};
