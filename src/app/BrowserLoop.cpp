/*
 * Hands a built engine and application over to the page's frame callback under Emscripten; other
 * builds drop both and return 0.
 */
#include "app/BrowserLoop.h"

#include "app/GameApplication.h"
#include "platform/engine/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
struct BrowserRun
{
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<GameApplication> app;
};
} // namespace

bool runsInBrowser()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

int handToBrowser(std::unique_ptr<platform::Engine> engine, std::unique_ptr<GameApplication> app)
{
#ifdef __EMSCRIPTEN__
    // Never freed: the page's frames use it until the tab closes.
    auto* run = new BrowserRun{std::move(engine), std::move(app)};
    // The lambda captures nothing because Emscripten takes a plain function pointer. The final 0
    // lets this call return.
    emscripten_set_main_loop_arg([](void* arg) { static_cast<BrowserRun*>(arg)->engine->runFrame(); }, run, 0,
                                 0);
#else
    (void)engine;
    (void)app;
#endif
    return 0;
}
