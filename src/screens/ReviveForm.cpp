/*
 * Answers its one action with a click sound and closes; other actions go to UGuiForm, whose result
 * is returned.
 */
#include "screens/ReviveForm.h"

#include "shell/SharedTypes.h"

bool ReviveForm::OnUIAction(const std::string& action, const std::string& argument,
                            platform::GameObject& sender)
{
    if (action != "OnStartPlayButtonClick")
        return UGuiForm::OnUIAction(action, argument, sender);
    PlayUISound(static_cast<int>(SoundType::Click));
    OnStartPlayButtonClick();
    return true;
}

void ReviveForm::OnStartPlayButtonClick()
{
    Close();
}
