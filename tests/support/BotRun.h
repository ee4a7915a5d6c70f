#pragma once
// The whole game booted at a level (1 unless given) with the bot playing it, the bot's configuration changed
// for this run only (its lines not printed): how the bot's tests start.
#include "app/Autoplay.h"
#include "support/AppHarness.h"
#include "support/PlayHarness.h"

#include <functional>
#include <memory>

class BotRun
{
public:
    // `options` is taken with autoplay on (and startLevel 1 when it names none); `tune` changes the
    // bot's configuration.
    explicit BotRun(const std::function<void(AutoplayConfig&)>& tune = {}, AppHarnessOptions options = {})
    {
        const AutoplayConfig saved = Autoplay::DefaultConfig();
        Autoplay::DefaultConfig().PrintLines = false;
        if (tune)
            tune(Autoplay::DefaultConfig());
        if (options.startLevel == 0)
            options.startLevel = 1;
        options.autoplay = true;
        app_ = std::make_unique<AppHarness>(options);
        play_ = std::make_unique<PlayHarness>(*app_);
        Autoplay::DefaultConfig() = saved;
    }

    AppHarness& app() { return *app_; }
    PlayHarness& play() { return *play_; }
    Autoplay* bot() const { return play_->bot(); }

private:
    std::unique_ptr<AppHarness> app_;
    std::unique_ptr<PlayHarness> play_;
};
