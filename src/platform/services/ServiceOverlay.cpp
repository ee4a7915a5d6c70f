/*
 * Builds a modal window from UI objects and keeps the engine suspended while it is up. Show stores
 * the texts, buttons and tick, builds the objects and installs a suspension handler that feeds
 * input to the UI and then runs the tick. Clicks arrive at Press, which looks the button up by
 * name and calls its handler. SetBody and SetButtons change the window in place, and Hide takes it
 * down and lifts the suspension. g_shown is shared by all overlays and lets only one be up.
 */
#include "platform/services/ServiceOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {
// The overlay now up, or null. It does not own the object; the destructor calls Hide, which clears
// it, so it does not outlive its overlay.
ServiceOverlay* g_shown = nullptr;

GameObject& uiChild(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 sizeDelta = {}, Vec2 position = {})
{
    GameObject& go = scene.create(name, &parent);
    auto& rect = go.addComponent<RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(sizeDelta);
    rect.setAnchoredPosition(position);
    return go;
}

UIText& addText(GameObject& go, float size, Color color)
{
    auto& text = go.addComponent<UIText>();
    text.setFontSize(size);
    text.setWrap(true);
    text.setBestFit(true, 18);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setColor(color);
    // Text ignores raycasts, so a press on a label goes to the button image behind it.
    text.setRaycastTarget(false);
    return text;
}
} // namespace

ServiceOverlay::~ServiceOverlay()
{
    // Also removes the suspension handler, which captures this.
    Hide();
}

bool ServiceOverlay::AnyShown()
{
    return g_shown != nullptr;
}

bool ServiceOverlay::Show(const std::string& title, const std::string& body, std::vector<ButtonDef> buttons,
                          bool fullWindow, std::function<void(float)> tick)
{
    // Refused while a different overlay is up; calling Show again on the one already up rebuilds
    // it.
    if ((g_shown != nullptr && g_shown != this) || !Engine::exists())
        return false;
    // Has to come before the new tick is stored, because Hide clears tick_.
    Hide();
    title_ = title;
    body_ = body;
    buttons_ = std::move(buttons);
    tick_ = std::move(tick);
    build(fullWindow);
    shown_ = true;
    g_shown = this;
    Engine::instance().setSuspension([this](float realDt) {
        UISystem::get().processInput(Engine::instance().input());
        // Tested after the input, since a button pressed there may have hidden the window.
        if (shown_ && tick_)
            tick_(realDt);
    });
    return true;
}

void ServiceOverlay::build(bool fullWindow)
{
    Scene& scene = Engine::instance().scene();
    GameObject& root = scene.create(objectName_);
    root.addComponent<RectTransform>();
    CanvasDef def;
    def.sortingOrder = SortingOrder;
    root.addComponent<Canvas>(def);
    // It swallows every touch: nothing under it may be pressed.
    auto& shade = root.addComponent<UIImage>();
    // A full window is opaque; the smaller sheet leaves the game dimly visible behind it.
    shade.setColor(fullWindow ? Color{0.02f, 0.03f, 0.05f, 1} : Color{0, 0, 0, 0.7f});
    shade.setRaycastTarget(true);

    GameObject& panel = fullWindow ? uiChild(scene, "Panel", root, {0, 0}, {1, 1})
                                   : uiChild(scene, "Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {920, 760});
    auto& panelImage = panel.addComponent<UIImage>();
    panelImage.setColor(fullWindow ? Color{0.10f, 0.12f, 0.20f, 1} : Color{0.95f, 0.94f, 0.90f, 1});
    panelImage.setRaycastTarget(true);
    const Color ink = fullWindow ? Color{1, 1, 1, 1} : Color{0.12f, 0.12f, 0.16f, 1};

    GameObject& titleGo = uiChild(scene, "Title", panel, {0, 1}, {1, 1}, {-60, 170}, {0, -110});
    addText(titleGo, 52, ink).setText(title_);
    GameObject& bodyGo = uiChild(scene, "Body", panel, {0, 0.3f}, {1, 0.8f}, {-80, 0});
    addText(bodyGo, fullWindow ? 72 : 48, ink).setText(body_);
    // Must be set before buildButtons, which finds the window through root_ and does nothing
    // without it.
    root_ = ObjectRef::of(&root);
    buildButtons();
}

void ServiceOverlay::buildButtons()
{
    Scene& scene = Engine::instance().scene();
    GameObject* root = root_.get(scene);
    if (root == nullptr)
        return;
    GameObject* panel = root->find("Panel");
    if (GameObject* old = buttonRow_.get(scene)) {
        // Switched off first, so the old row is out of use without relying on when destroy takes
        // effect.
        old->setActive(false);
        scene.destroy(*old);
    }
    // Marks listeners of earlier rows as stale. After a rebuild from 1 to 2, a late click on an
    // old button compares 1 with 2 and is ignored, even if a new button has the same name.
    ++buttonGeneration_;
    GameObject& row = uiChild(scene, "Buttons", *panel, {0, 0}, {1, 0.28f});
    buttonRow_ = ObjectRef::of(&row);
    const float n = static_cast<float>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Shares the row's width equally: two buttons span 0 to 0.5 and 0.5 to 1. With no buttons
        // the loop does not run, so nothing is divided by zero.
        const float x0 = static_cast<float>(i) / n, x1 = static_cast<float>(i + 1) / n;
        GameObject& b = uiChild(scene, buttons_[i].name, row, {x0, 0.15f}, {x1, 0.85f}, {-30, 0});
        auto& image = b.addComponent<UIImage>();
        image.setColor(i == 0 ? Color{0.18f, 0.55f, 0.30f, 1} : Color{0.35f, 0.38f, 0.45f, 1});
        image.setRaycastTarget(true);
        auto& button = b.addComponent<Button>();
        const int generation = buttonGeneration_;
        const std::string name = buttons_[i].name;
        // Holds its own copies of the generation and name, because buttons_ may be replaced while
        // the listener still exists.
        button.onClick.AddListener([this, generation, name] {
            if (generation == buttonGeneration_)
                Press(name);
        });
        GameObject& label = uiChild(scene, "Label", b, {0, 0}, {1, 1});
        addText(label, 44, Color{1, 1, 1, 1}).setText(buttons_[i].label);
    }
}

// The path starts below the root object. If the engine, the window, the object or its text is
// absent, nothing happens.
void ServiceOverlay::setLabel(const std::string& path, const std::string& text)
{
    if (!Engine::exists())
        return;
    if (GameObject* root = root_.get(Engine::instance().scene()))
        if (GameObject* go = root->find(path))
            if (auto* t = go->getComponent<UIText>())
                t->setText(text);
}

void ServiceOverlay::SetBody(const std::string& body)
{
    body_ = body;
    setLabel("Panel/Body", body);
}

void ServiceOverlay::SetButtons(std::vector<ButtonDef> buttons)
{
    buttons_ = std::move(buttons);
    // While hidden, only the stored list changes, and the next Show replaces it with its own.
    if (shown_)
        buildButtons();
}

void ServiceOverlay::Hide()
{
    if (!shown_)
        return;
    // Cleared first, so a repeated call returns at once.
    shown_ = false;
    tick_ = nullptr;
    if (g_shown == this)
        g_shown = nullptr;
    // The overlay may outlast the engine; its own state is already reset by now, and there are no
    // objects left to remove.
    if (!Engine::exists())
        return;
    Engine& engine = Engine::instance();
    if (GameObject* root = root_.get(engine.scene())) {
        root->setActive(false);
        engine.scene().destroy(*root);
    }
    root_ = {};
    buttonRow_ = {};
    engine.setSuspension(nullptr);
}

// Reads the stored list in left to right order. Hide does not empty it, so the last names remain
// available afterwards.
std::vector<std::string> ServiceOverlay::ButtonNames() const
{
    std::vector<std::string> names;
    for (const auto& b : buttons_)
        names.push_back(b.name);
    return names;
}

Rect ServiceOverlay::ButtonRect(const std::string& name) const
{
    if (!shown_ || !Engine::exists())
        return {};
    GameObject* row = buttonRow_.get(Engine::instance().scene());
    GameObject* b = row != nullptr ? row->find(name) : nullptr;
    auto* rect = b != nullptr ? b->getComponent<RectTransform>() : nullptr;
    if (rect == nullptr)
        return {};
    // Laid out first, so buttons built since the last layout report their real place.
    UISystem::get().layout();
    return rect->worldRect();
}

// Takes the first button with this name, so names should differ within a window. Real clicks and
// scripted ones both end up here.
bool ServiceOverlay::Press(const std::string& name)
{
    if (!shown_)
        return false;
    for (const auto& b : buttons_)
        if (b.name == name) {
            // Copied: the click may hide the window or replace the buttons.
            auto onClick = b.onClick;
            // A button without a handler still counts as pressed and returns true.
            if (onClick)
                onClick();
            return true;
        }
    return false;
}

} // namespace platform
