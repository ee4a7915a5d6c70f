#pragma once
// What the screens that end or interrupt a level share: the game they were opened for and one
// choice handed back to it. Only the first choice counts; a second click, or one after the game
// has left, does nothing. Each choice is a layout button's action and plays the click.
#include "screens/UGuiForm.h"

#include <functional>
#include <string>

namespace platform {
class UIText;
}

class SurvivalGame;

class GameResultForm : public UGuiForm
{
public:
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

protected:
    // The choice a button action stands for; empty for the actions of the base forms.
    virtual std::function<void()> choiceFor(const std::string& action) = 0;
    // True once, for the first choice while the game is there.
    bool takeChoice();
    // Whether a choice may still be taken.
    bool choiceOpen() const { return _game != nullptr && !_chosen; }

    // Set by the screen when it opens (from its user data), cleared when it closes.
    SurvivalGame* _game = nullptr;

private:
    bool _chosen = false;
};
