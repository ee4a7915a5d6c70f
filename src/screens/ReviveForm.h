#pragma once
// A bare revive screen: one button that closes it. No flow opens it (the revive offer of form id
// ReviveForm is GameResurrectionForm); it is kept for layouts that name it.
#include "screens/UGuiForm.h"

class ReviveForm final : public UGuiForm
{
public:
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;
    void OnStartPlayButtonClick();
};
