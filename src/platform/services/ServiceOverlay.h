#pragma once
// The window a desktop stand-in puts over the game where a phone shows its own: a store's payment
// sheet, a full-window advert. Built from the UI toolkit on a canvas of its own above every screen;
// while it is up the engine is suspended (nothing of the game runs, the audio is paused) and only
// its buttons take input. One is up at a time.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ServiceOverlay
{
public:
    // Below the start-up error message, above every screen.
    static constexpr int SortingOrder = 900000;

    struct ButtonDef
    {
        std::string name; // object name below "Panel/Buttons/"
        std::string label;
        std::function<void()> onClick;
    };

    explicit ServiceOverlay(std::string objectName) : objectName_(std::move(objectName)) {}
    ~ServiceOverlay();
    ServiceOverlay(const ServiceOverlay&) = delete;
    ServiceOverlay& operator=(const ServiceOverlay&) = delete;

    // Shows the window and suspends the engine; `tick(realSeconds)` runs every suspended frame.
    // False (nothing shown) when another overlay is up or there is no engine.
    bool Show(const std::string& title, const std::string& body, std::vector<ButtonDef> buttons,
              bool fullWindow, std::function<void(float)> tick = {});
    void SetBody(const std::string& body);
    void SetButtons(std::vector<ButtonDef> buttons);
    // Removes the window and resumes the engine.
    void Hide();
    bool Shown() const { return shown_; }
    static bool AnyShown();

    const std::string& ObjectName() const { return objectName_; }
    std::string Title() const { return title_; }
    std::string Body() const { return body_; }
    std::vector<std::string> ButtonNames() const;
    // Screen rectangle of a button (bottom-left origin), empty when there is none.
    Rect ButtonRect(const std::string& name) const;
    // Clicks a button as the player would (scripted runs, tests); false when there is none.
    bool Press(const std::string& name);

private:
    void build(bool fullWindow);
    void buildButtons();
    void setLabel(const std::string& path, const std::string& text);

    std::string objectName_;
    std::string title_;
    std::string body_;
    std::vector<ButtonDef> buttons_;
    std::function<void(float)> tick_;
    ObjectRef root_;
    ObjectRef buttonRow_;
    bool shown_ = false;
    int buttonGeneration_ = 0;
};

} // namespace platform
