/*
 * Runs the name dialog: the field is looked up once in init, emptied on each opening and read when
 * the confirm action arrives. The opener passes itself as user data, but what is kept is its
 * serial id, so parent() looks the screen up again at the moment the name is handed over. A usable
 * name closes the dialog even when that screen is no longer found.
 */
#include "screens/ConfirmChangenameForm.h"

#include "platform/framework/UIComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UISystem.h"
#include "screens/SettingForm.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

void ConfirmChangenameForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _newName = componentAt<platform::InputField>("Content/NameInput");
    if (_newName != nullptr)
        _newName->setCharacterLimit(SettingForm::MaxUserNameLength);
}

void ConfirmChangenameForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    auto* opener = static_cast<SettingForm*>(userData);
    _parent = opener != nullptr ? opener->SerialId() : 0;
    if (_newName != nullptr)
        _newName->SetTextWithoutNotify("");
}

void ConfirmChangenameForm::OnClose(bool isShutdown, void* userData)
{
    if (_newName != nullptr)
        _newName->DeactivateInputField();
    _parent = 0;
    UGuiForm::OnClose(isShutdown, userData);
}

SettingForm* ConfirmChangenameForm::parent() const
{
    auto* ui = GameEntry::UI();
    // Zero stands for no opener. The cast also gives null if the id belongs to some other kind of
    // screen.
    return _parent != 0 && ui != nullptr ? dynamic_cast<SettingForm*>(ui->GetUIForm(_parent)) : nullptr;
}

bool ConfirmChangenameForm::OnUIAction(const std::string& action, const std::string& argument,
                                       platform::GameObject& sender)
{
    return RunClickAction<ConfirmChangenameForm>(
               action, {{"ConfirmChangeName", &ConfirmChangenameForm::ConfirmChangeName},
                        {"OnCloseButtonClick", &ConfirmChangenameForm::OnCloseButtonClick}}) ||
           UGuiForm::OnUIAction(action, argument, sender);
}

void ConfirmChangenameForm::ConfirmChangeName()
{
    if (_newName == nullptr)
        return;
    // Spaces alone are no name.
    const std::string& text = _newName->text();
    if (text.find_first_not_of(' ') == std::string::npos)
        return;
    std::string name = text.substr(text.find_first_not_of(' '));
    // The check above found a non-space character, so neither search can fail here. Inner spaces
    // stay: "  Red Fox " becomes "Red Fox".
    name.erase(name.find_last_not_of(' ') + 1);
    if (SettingForm* settings = parent())
        settings->ChangeUserName(name);
    Close();
}

void ConfirmChangenameForm::OnCloseButtonClick()
{
    Close();
}
