/*
 * Holds the text, composition and focus of a single-line field and keeps two labels in line with
 * them. Typed text, backspace, a new limit and direct sets go through assign, which filters the
 * string, stores it and may notify. A click asks the UI system for the focus; submit, focus loss
 * and disabling give it up, and typing is ignored without it. refreshLabels follows these changes
 * so the label and the hint match.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

// Length of the UTF-8 sequence starting with this byte (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    // The high bits of the lead byte give the length: 110xxxxx starts two bytes, so 0xC3 yields 2.
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

int InputField::characterCount(std::string_view s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

std::size_t InputField::bytesOfCharacters(std::string_view s, int n)
{
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k)
        i += sequenceLength(static_cast<unsigned char>(s[i]));
    // A cut last sequence can step past the end, so the result is clamped to the size.
    return i < s.size() ? i : s.size();
}

void InputField::assign(std::string_view t, bool notify)
{
    // Whole characters only, no control characters (a one-line field), up to the limit.
    std::string next;
    next.reserve(t.size());
    int count = 0;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t len = sequenceLength(static_cast<unsigned char>(t[i]));
        if (i + len > t.size())
            break; // a cut sequence at the end
        unsigned char c = static_cast<unsigned char>(t[i]);
        bool control = len == 1 && (c < 0x20 || c == 0x7F);
        // Since the loop advances by whole sequences, a one-byte step at 0x80 or above is a stray
        // or invalid byte.
        bool broken = len == 1 && c >= 0x80;
        if (!control && !broken) {
            // Dropped bytes do not count. With a limit of 3, "añbc" keeps "añb": three characters
            // in four bytes.
            if (limit_ > 0 && count >= limit_)
                break;
            next.append(t.substr(i, len));
            ++count;
        }
        i += len;
    }
    // Compared after filtering, so input that is dropped whole raises no event; the labels are
    // refreshed before listeners run.
    bool changed = next != text_;
    text_ = std::move(next);
    refreshLabels();
    if (changed && notify)
        onValueChanged.Invoke(text_);
}

void InputField::setText(std::string_view t)
{
    assign(t, true);
}

void InputField::SetTextWithoutNotify(std::string_view t)
{
    assign(t, false);
}

void InputField::setCharacterLimit(int limit)
{
    limit_ = limit < 0 ? 0 : limit;
    SetTextWithoutNotify(std::string(text_));
}

void InputField::setTextComponent(GameObject* go)
{
    textComponent_ = ObjectRef::of(go);
    refreshLabels();
}

void InputField::setPlaceholder(GameObject* go)
{
    placeholder_ = ObjectRef::of(go);
    refreshLabels();
}

void InputField::refreshLabels()
{
    Scene& scene = gameObject().scene();
    shown_ = text_;
    shown_ += composition_;
    if (focused_)
        shown_ += '|'; // where typing goes
    if (GameObject* go = textComponent_ ? textComponent_.get(scene) : nullptr)
        if (auto* label = go->getComponent<UIText>(); label && label->text() != shown_)
            label->setText(shown_);
    // A composition hides the hint too, though text_ is still empty; the caret alone does not.
    const bool empty = text_.empty() && composition_.empty();
    if (GameObject* go = placeholder_ ? placeholder_.get(scene) : nullptr)
        if (go->activeSelf() != empty)
            go->setActive(empty);
}

void InputField::ActivateInputField()
{
    if (focused_ || !IsInteractable())
        return;
    focused_ = true;
    UISystem::get().focusTextInput(this);
    refreshLabels();
}

void InputField::DeactivateInputField()
{
    if (!focused_)
        return;
    UISystem::get().releaseTextInput(this);
    endEdit();
}

void InputField::endEdit()
{
    focused_ = false;
    // An uncommitted composition is discarded here, so onEndEdit gets committed text only.
    composition_.clear();
    refreshLabels();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e)
{
    if (e.button == 0)
        ActivateInputField();
}

void InputField::OnTextInput(std::string_view committed)
{
    if (!focused_)
        return;
    composition_.clear();
    std::string next = text_;
    next.append(committed);
    assign(next, true);
}

void InputField::OnTextComposition(std::string_view composition)
{
    if (!focused_)
        return;
    composition_.assign(composition);
    refreshLabels();
}

void InputField::OnBackspace()
{
    if (!focused_ || text_.empty())
        return;
    std::size_t cut = text_.size() - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for "añ" the cut moves from
    // 2 to 1, leaving "a".
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        --cut;
    // The view points into text_, which works because assign builds its new string before
    // replacing text_.
    assign(std::string_view(text_).substr(0, cut), true);
}

void InputField::OnSubmit()
{
    DeactivateInputField();
}

void InputField::OnFocusLost()
{
    if (focused_)
        endEdit();
}

Rect InputField::textInputArea() const
{
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

void InputField::onDisable()
{
    Selectable::onDisable();
    UISystem::get().releaseTextInput(this);
    focused_ = false;
    composition_.clear();
    refreshLabels();
}

void InputField::onDestroy()
{
    Selectable::onDestroy();
    UISystem::get().releaseTextInput(this);
}

} // namespace platform
