#pragma once
// The menu.
// Provisional: the level to play, a play button that starts it as the level-start screen does,
// and the result of the level just played. The island map menu replaces it.
#include "screens/UGuiForm.h"

namespace platform {
class UIText;
}

class MenuForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    // Starts the offered level: what the level-start screen does when its start button is pressed.
    static void StartLevel(int levelId);

private:
    void refresh();
    platform::UIText* _levelText = nullptr;
    platform::UIText* _resultText = nullptr;
    bool _showStars = false;
    int _stars = 0;
};
