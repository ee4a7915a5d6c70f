#pragma once
// A one-line text field. A click gives it the focus, which turns on the platform's text entry (the
// on-screen keyboard or the input method, its candidates placed by the field); typed and committed
// text is inserted at the end, an input method's composition shows after the text until it is
// committed; Backspace removes one character (a whole UTF-8 sequence). characterLimit counts
// characters, not bytes (0: no limit); text beyond it is dropped, never cut inside a character.
// Enter or a press elsewhere ends the editing (onEndEdit). Line breaks and control characters are
// not taken. While focused the label shows a caret after the text.
#include "platform/ui/Button.h"

#include <string>
#include <string_view>

namespace platform {

class UIText;

class InputField : public Selectable, public IPointerClickHandler, public IUITextInputReceiver
{
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Applies the limit and the character rule; notifies when the text changes.
    void setText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);
    const std::string& composition() const { return composition_; }

    // The label that shows the text, and the one shown while the field is empty (a hint).
    void setTextComponent(GameObject* go);
    void setPlaceholder(GameObject* go);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Code points of a UTF-8 string; the byte length of its first n code points.
    static int characterCount(std::string_view s);
    static std::size_t bytesOfCharacters(std::string_view s, int n);

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(std::string_view committed) override;
    void OnTextComposition(std::string_view composition) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnFocusLost() override;
    const GameObject& textInputObject() const override { return gameObject(); }
    Rect textInputArea() const override;

    void onDisable() override;
    void onDestroy() override;

private:
    void assign(std::string_view t, bool notify);
    void refreshLabels();
    void endEdit();

    std::string text_;
    std::string composition_;
    std::string shown_; // scratch: text and composition
    int limit_ = 0;
    bool focused_ = false;
    ObjectRef textComponent_, placeholder_;
};

} // namespace platform
