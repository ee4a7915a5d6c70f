#pragma once
// The name dialog of the settings screen: an input field for the new name; confirm hands it to the
// settings screen (an empty name is ignored), close leaves the name as it was.
#include "screens/UGuiForm.h"

namespace platform {
class InputField;
}

class SettingForm;

class ConfirmChangenameForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void ConfirmChangeName();
    void OnCloseButtonClick();

private:
    // The settings screen that opened it, by serial id: it may have closed meanwhile.
    SettingForm* parent() const;

    platform::InputField* _newName = nullptr;
    int _parent = 0;
};
