/*
 * Draws the messages on a canvas that is built at the first Show and reused afterwards. The list
 * of messages is the source of the text: each Show extends it, within its limit, and writes the
 * label anew from Text(). The root is looked up in the scene each time, so if it was destroyed
 * elsewhere the next Show builds another with the earlier messages still on it.
 */
#include "app/StartupErrorOverlay.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// A handful of lines is enough to name the cause; a flood of follow-up errors would push it away.
constexpr std::size_t kMaxMessages = 6;
} // namespace

// The scene is held by reference and has to outlive the overlay. If nothing was shown, there is no
// root to destroy.
StartupErrorOverlay::~StartupErrorOverlay()
{
    if (platform::GameObject* root = _root.get(_scene))
        _scene.destroy(*root);
}

platform::GameObject* StartupErrorOverlay::build()
{
    platform::GameObject& root = _scene.create(ObjectName);
    root.addComponent<platform::RectTransform>();
    platform::CanvasDef def;
    def.sortingOrder = SortingOrder;
    root.addComponent<platform::Canvas>(def);
    // Opaque enough to read over whatever the menu world drew, and it swallows every touch.
    auto& shade = root.addComponent<platform::UIImage>();
    shade.setColor({0.07f, 0.06f, 0.09f, 0.96f});
    shade.setRaycastTarget(true);

    platform::GameObject& message = _scene.create("Message", &root);
    auto& rect = message.addComponent<platform::RectTransform>();
    rect.stretchToParent();
    // On a stretched rect this makes the label 120 narrower and 240 shorter than its parent.
    rect.setSizeDelta({-120, -240});
    auto& text = message.addComponent<platform::UIText>();
    text.setFontSize(44);
    text.setWrap(true);
    text.setBestFit(true, 20);
    text.setAlignment(platform::TextAnchor::MiddleCenter);
    text.setColor({1, 0.92f, 0.85f, 1});
    text.setRaycastTarget(false);
    _root = platform::ObjectRef::of(&root);
    return &root;
}

void StartupErrorOverlay::Show(const std::string& message)
{
    // The seventh message becomes "..." and brings the size to 7, after which neither branch
    // applies and later messages are dropped.
    if (_messages.size() < kMaxMessages)
        _messages.push_back(message);
    else if (_messages.size() == kMaxMessages)
        _messages.push_back("...");
    platform::GameObject* root = _root.get(_scene);
    if (root == nullptr)
        root = build();
    if (platform::GameObject* label = root->find("Message"))
        if (auto* text = label->getComponent<platform::UIText>())
            text->setText(Text());
}

bool StartupErrorOverlay::Shown() const
{
    platform::GameObject* root = _root.get(_scene);
    return root != nullptr && root->activeInHierarchy();
}

std::string StartupErrorOverlay::Text() const
{
    std::string text = Title;
    for (const std::string& m : _messages)
        text += "\n\n" + m;
    return text;
}
