#pragma once
// The in-game screen.
// Provisional: shows the level and a button back to the menu until the marble play and its HUD
// arrive.
#include "screens/UGuiForm.h"

class SurvivalGame;

class GameForm final : public UGuiForm
{
public:
    void OnOpen(void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument, platform::GameObject& sender) override;

private:
    SurvivalGame* _game = nullptr;
};
