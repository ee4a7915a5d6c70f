#pragma once
// A level list no flow of the game opens: the form base alone; its start button does nothing.
#include "screens/UGuiForm.h"

class LevelForm final : public UGuiForm
{
public:
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override
    {
        if (action == "OnStartButtonClick")
            return true;
        return UGuiForm::OnUIAction(action, argument, sender);
    }
};
