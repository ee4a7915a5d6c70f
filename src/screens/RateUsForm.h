#pragma once
// A rating request no flow of the game opens: its one button closes it.
#include "screens/UGuiForm.h"

class RateUsForm final : public UGuiForm
{
public:
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override
    {
        if (action == "OnCloseButtonClick") {
            Close();
            return true;
        }
        return UGuiForm::OnUIAction(action, argument, sender);
    }
};
