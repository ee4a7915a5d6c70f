// The window backend under SDL's offscreen video driver: SDL events become one pointer per press.
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/RenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

// Each test gets a new engine and backend. The push helpers only place hand-made events in SDL's
// queue; nothing reaches Input until runFrame reads them.
class SdlBackendTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The last argument 0 keeps a driver already chosen in the environment. SDL reads these
        // variables when it starts its subsystems, so they must be set before the first backend is
        // created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override
    {
        BackendConfig config;
        config.audio = false;
        config.softwareRenderer = true;
        auto backend = SdlBackend::create(config);
        ASSERT_NE(backend, nullptr);
        // The pointer is taken before the move below empties backend. From then on the engine owns
        // the object, so sdl is valid only until TearDown resets the engine.
        sdl = backend.get();
        engine = std::make_unique<Engine>(std::move(backend), EngineConfig{});
    }
    void TearDown() override { engine.reset(); }

    static void pushMouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void pushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    SdlBackend* sdl = nullptr;
    std::unique_ptr<Engine> engine;
};

} // namespace

TEST_F(SdlBackendTest, SynthesizedTwinEventsAreDroppedSoOnePressIsOneTouch)
{
    // A finger press, with the mouse press SDL would make from it.
    pushFinger(SDL_FINGERDOWN, 1, 777, 0.5f, 0.25f);
    pushMouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);
    // A mouse press elsewhere, with the touch SDL would make from it.
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    // Finger positions are fractions of the window, so pixel (100, 60) in a 540 by 960 window
    // becomes 100/540 and 60/960.
    pushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100.0f / 540, 60.0f / 960);
    engine->runFrame();

    Input& in = engine->input();
    // Four events went in, but each press counts once, whichever device SDL made the twin from.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).fingerId, 1);
    // 0.5 * 540 = 270 and 0.25 * 960 = 240 from the top. Touch positions count y from the bottom,
    // giving 960 - 240 = 720.
    EXPECT_EQ(in.getTouch(0).position, (Vec2{270, 720}));
    EXPECT_EQ(in.getTouch(1).fingerId, 0);
    EXPECT_EQ(in.getTouch(1).position, (Vec2{100, 900}));

    pushFinger(SDL_FINGERUP, 1, 777, 0.5f, 0.25f);
    pushMouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 60);
    engine->runFrame();
    // A released touch is still listed for one frame with phase Ended, so game code can see the
    // release; the frame after that drops it.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Ended);
    engine->runFrame();
    EXPECT_EQ(in.touchCount(), 0);

    // The finger's slot is free again for the next finger.
    pushFinger(SDL_FINGERDOWN, 1, 999, 0.1f, 0.1f);
    engine->runFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // SDL's own id 999 is not passed on: the finger gets 1, as 777 did before, while the mouse had
    // 0.
    EXPECT_EQ(in.getTouch(0).fingerId, 1);
}

TEST_F(SdlBackendTest, WindowCloseQuitsAndKeysMap)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    engine->runFrame();
    EXPECT_TRUE(engine->input().getKeyDown(Key::Escape));
    EXPECT_FALSE(engine->quitRequested()); // Esc is the game's to handle

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->runFrame();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(engine->backend().screenSize(), (Vec2{540, 960}));
    EXPECT_FALSE(engine->systemLanguage().empty());
}

TEST_F(SdlBackendTest, WindowPlaceIsRestoredOnlyOnADisplay)
{
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    sdl->setWindowPlacement({bounds.x + 10, bounds.y + 20, 400, 700});
    auto p = sdl->windowPlacement();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 400);
    EXPECT_EQ(p->height, 700);

    // A place on a monitor that is gone keeps the window where it is.
    sdl->setWindowPlacement({bounds.x + bounds.w + 5000, bounds.y, 500, 800});
    p = sdl->windowPlacement();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 400);
}

// An SVG that declares 60000 pixels a side would need gigabytes and brought the rasteriser down: it
// is refused where images are loaded, and a normal one still loads.
TEST_F(SdlBackendTest, AnImageDeclaringAHugeSideIsRefused)
{
    RenderDevice* device = sdl->renderDevice();
    ASSERT_NE(device, nullptr);
    Image image;
    EXPECT_FALSE(device->loadImage(std::string(MARBLE_TEST_FIXTURES) + "/hardening/huge.svg", 0, 0, image));
    EXPECT_TRUE(
        device->loadImage(std::string(MARBLE_SOURCE_ASSETS) + "/../dist/marble-isles.svg", 64, 64, image));
}

TEST_F(SdlBackendTest, TextEntryIsOnlyOnForAFieldAndTypedTextArrives)
{
    EXPECT_FALSE(SDL_IsTextInputActive()); // no input method over the game until a field asks
    sdl->startTextInput({10, 100, 300, 60});
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(sdl->isTextInputActive());
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "\xE3\x84\xB1", sizeof(editing.edit.text));
    SDL_PushEvent(&editing);
    engine->runFrame();
    EXPECT_EQ(engine->input().composition(), "\xE3\x84\xB1");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "\xEA\xB0\x80", sizeof(typed.text.text));
    SDL_PushEvent(&typed);
    engine->runFrame();
    EXPECT_EQ(engine->input().textInput(), "\xEA\xB0\x80");
    EXPECT_EQ(engine->input().composition(), "");
    engine->runFrame();
    EXPECT_EQ(engine->input().textInput(), ""); // one frame's text only
    sdl->stopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// A GL that rasterises on the CPU is recognised by its GL_RENDERER name, and the CPU compositor draws
// instead; a real GPU's name is not taken for one.
TEST(SdlBackendRenderer, SoftwareRasterisersAreRecognisedByName)
{
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa Software Rasterizer", true},
        {"swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases)
        EXPECT_EQ(platform::SdlBackend::isSoftwareRasteriser(name), software) << name;
}
