#pragma once
// A splash screen no flow of the game opens: the form base alone; its return button does nothing.
#include "screens/UGuiForm.h"

class SplashForm final : public UGuiForm
{
public:
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override
    {
        if (action == "OnReturnButtonClick")
            return true;
        return UGuiForm::OnUIAction(action, argument, sender);
    }
};
