// Drawing through SDL's software renderer on an offscreen surface: sprites from SVG files land where
// the camera puts them, sorting decides overlap, grey variants, missing names, raster caching, text,
// lines, meshes, render textures, overlay passes and screenshots.
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Rgb
{
    int r, g, b;
};

// Builds a fresh software renderer, device, render system, scene and asset folder for each test. A
// test adds objects to the scene, calls frame() to draw and read the picture back, then probes
// single pixels through at() and the colour predicates. Those read the last captured image, so a
// change to the scene shows only after another frame().
class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        device = std::make_unique<SdlRenderDevice>(renderer, 540, 960);
        render = std::make_unique<RenderSystem>(device.get());
        Camera::setFallbackScreenSize({540, 960});

        char tmpl[] = "/tmp/marble-render-XXXXXX";
        // mkdtemp() writes the final name over the X's, so it needs a writable array rather than a
        // string literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // One square lies in a subfolder and the other at the root, yet the tests name both
        // without a folder, so lookup has to search below the root.
        fs::create_directories(dir / "Balls");
        writeSquare(dir / "Balls" / "red.svg", "#e03020");
        writeSquare(dir / "blue.svg", "#2040e0");
        render->sprites().setRoot(dir.string());

        GameObject& camObj = scene.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        cam = &camObj.addComponent<Camera>();
        // The size is half the visible height: 2 * 4.8 = 9.6 units over 960 pixels. The camera
        // sits at x 0, y 0, so the world origin lands on pixel (270, 480), which many tests probe.
        cam->setOrthographicSize(4.8f); // 100 pixels per world unit
        cam->setBackgroundColor(Color::black());
    }

    void TearDown() override
    {
        // Teardown runs from user to used: scene, render system, device, then the SDL renderer,
        // and last the surface it draws into. Freeing the surface earlier would leave the renderer
        // with a dead target.
        scene.clear();
        render.reset();
        device.reset();
        // GoogleTest calls TearDown() even when an ASSERT in SetUp() failed, so either pointer may
        // still be null here.
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A 100x100 square, so at 100 pixels per unit it covers one world unit.
    static void writeSquare(const fs::path& path, const char* colour)
    {
        std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                            << "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"" << colour
                            << "\"/></svg>";
    }

    // The name serves as both object name and sprite name, and each call makes a new object.
    SpriteRenderer& sprite(const char* name, Vec3 at, int order = 0)
    {
        GameObject& go = scene.create(name);
        go.transform().setPosition(at);
        auto& sr = go.addComponent<SpriteRenderer>(name);
        sr.setSortingOrder(order);
        return sr;
    }

    // Draws twice, once in render() and again inside capture(), which matters to anything that
    // counts draw callbacks. The returned reference is the shared image member, so the next call
    // overwrites it.
    const Image& frame()
    {
        render->render(scene);
        EXPECT_TRUE(render->capture(image));
        return image;
    }

    // Engine screen coordinates: origin bottom-left.
    Rgb at(int x, int y) const
    {
        // Image rows run downwards, so y is mirrored: y 0 reads row 959 and y 480 reads row 479.
        const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
        return {p[0], p[1], p[2]};
    }
    bool isBackground(int x, int y) const
    {
        Rgb c = at(x, y);
        return c.r < 8 && c.g < 8 && c.b < 8;
    }
    bool isRed(int x, int y) const
    {
        Rgb c = at(x, y);
        return c.r > 200 && c.g < 80 && c.b < 80;
    }
    bool isBlue(int x, int y) const
    {
        Rgb c = at(x, y);
        return c.b > 200 && c.r < 80;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<RenderSystem> render;
    Scene scene;
    Camera* cam = nullptr;
    fs::path dir;
    Image image;
};

TEST_F(RenderTest, SvgSpriteDrawsWhereTheCameraPutsIt)
{
    sprite("red", {1, 0, 0}); // world x 0.5..1.5 -> screen x 320..420, y 430..530
    frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_TRUE(isRed(370, 480));
    // These probes sit 5 pixels inside opposite corners, and the background ones below are 10
    // pixels or more outside the edges, so a wrong size fails as well as a wrong centre.
    EXPECT_TRUE(isRed(325, 435));
    EXPECT_TRUE(isRed(415, 525));
    EXPECT_TRUE(isBackground(270, 480));
    EXPECT_TRUE(isBackground(370, 540));
    EXPECT_TRUE(isBackground(370, 420));
    EXPECT_TRUE(isBackground(430, 480));
}

TEST_F(RenderTest, SortingLayerThenOrderThenDistanceDecideOverlap)
{
    SpriteRenderer& red = sprite("red", {0, 0, 0});
    SpriteRenderer& blue = sprite("blue", {0, 0, 0});
    // Both squares cover the centre pixel, so whichever is drawn last decides its colour. With
    // layer and order tied, depth decides: the camera at z -10 is 10 units from red at z 0 and 15
    // from blue at z 5, so blue goes first and red covers it.
    struct Case
    {
        int redLayer, redOrder, blueLayer, blueOrder;
        float redZ, blueZ;
        bool redOnTop;
    } cases[] = {
        {0, 1, 0, 0, 0, 0, true},   {0, 0, 0, 1, 0, 0, false},
        {1, -5, 0, 10, 0, 0, true}, // the layer beats the order
        {0, 0, 0, 0, 0, 5, true},   // same layer and order: the farther one is drawn first
        {0, 0, 0, 0, 5, 0, false},
    };
    for (const Case& c : cases) {
        red.setSortingLayer(c.redLayer);
        red.setSortingOrder(c.redOrder);
        blue.setSortingLayer(c.blueLayer);
        blue.setSortingOrder(c.blueOrder);
        red.transform().setPosition({0, 0, c.redZ});
        blue.transform().setPosition({0, 0, c.blueZ});
        frame();
        EXPECT_EQ(isRed(270, 480), c.redOnTop) << c.redLayer << "/" << c.redOrder << " z " << c.redZ;
        EXPECT_EQ(isBlue(270, 480), !c.redOnTop);
    }
}

TEST_F(RenderTest, FlipsMirrorTheSprite)
{
    // Red on the left and at the bottom; blue elsewhere (image rows run top to bottom).
    Image img;
    img.resize(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            // In the image y counts from the top, so y >= 50 is the lower half. Drawn at the
            // origin the sprite covers x 220..320 and y 430..530, and unflipped red fills 220..270
            // by 430..480; each probe sits in the middle of a quadrant.
            bool red = x < 50 && y >= 50;
            p[0] = red ? 255 : 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    const Sprite* quarter = render->sprites().addImage("quarter", img);
    GameObject& go = scene.create("Quarter");
    auto& sr = go.addComponent<SpriteRenderer>();
    sr.setSprite(quarter);
    struct Case
    {
        bool flipX, flipY;
        int redX, redY; // the screen quadrant that shows red
    } cases[] = {
        {false, false, 245, 455}, {true, false, 295, 455}, {false, true, 245, 505}, {true, true, 295, 505}};
    for (const Case& c : cases) {
        sr.setFlipX(c.flipX);
        sr.setFlipY(c.flipY);
        frame();
        EXPECT_TRUE(isRed(c.redX, c.redY)) << c.flipX << c.flipY;
        EXPECT_TRUE(isBlue(540 - c.redX, c.redY)) << c.flipX << c.flipY;
        EXPECT_TRUE(isBlue(c.redX, 960 - c.redY)) << c.flipX << c.flipY;
    }
    // Turned a quarter about z, the bottom-left red corner moves to the bottom-right.
    sr.setFlipX(false);
    sr.setFlipY(false);
    // Positive z angles turn anticlockwise: the red centre at (-25, -25) pixels from the middle
    // goes to (25, -25).
    go.transform().setLocalEulerAngles({0, 0, 90});
    frame();
    EXPECT_TRUE(isRed(295, 455));
    EXPECT_TRUE(isBlue(245, 455));
}

TEST_F(RenderTest, HiddenCulledAndInactiveRenderersDrawNothing)
{
    SpriteRenderer& red = sprite("red", {0, 0, 0});
    frame();
    ASSERT_TRUE(isRed(270, 480));

    // Visibility, culling mask, object activity and component enablement are each switched off
    // alone and put back before the next, so each one is shown to hide the sprite by itself.
    red.setVisible(false);
    frame();
    EXPECT_TRUE(isBackground(270, 480));
    red.setVisible(true);

    red.gameObject().setLayer(3);
    cam->setCullingMask(~(1u << 3));
    frame();
    EXPECT_TRUE(isBackground(270, 480));
    cam->setCullingMask(0xFFFFFFFFu);

    red.gameObject().setActive(false);
    frame();
    EXPECT_TRUE(isBackground(270, 480));
    red.gameObject().setActive(true);
    red.setEnabled(false);
    frame();
    EXPECT_TRUE(isBackground(270, 480));
}

TEST_F(RenderTest, GreyVariantIsGreyAndCached)
{
    SpriteRenderer& red = sprite("red", {0, 0, 0});
    red.setGrey(true);
    frame();
    // The weights below give 66.98 + 28.18 + 3.65 = 98.8 for (224, 48, 32), so all three channels
    // should come out near 99.
    Rgb c = at(270, 480);
    EXPECT_NEAR(c.r, c.g, 1);
    EXPECT_NEAR(c.g, c.b, 1);
    // Luminance of #e03020.
    EXPECT_NEAR(c.r, 0.299 * 0xe0 + 0.587 * 0x30 + 0.114 * 0x20, 3);

    SpriteLibrary& lib = render->sprites();
    const Sprite* colour = lib.get("red");
    const Sprite* grey = lib.grey(colour);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->isGrey());
    EXPECT_FALSE(colour->isGrey());
    // Repeated requests return the same pointer, and the grey of a grey sprite is that sprite
    // itself, so callers may apply grey() without checking first.
    EXPECT_EQ(lib.grey(colour), grey);
    EXPECT_EQ(lib.grey(grey), grey);
    EXPECT_EQ(grey->worldSize(), colour->worldSize());
}

TEST_F(RenderTest, MissingSpriteIsReportedOnceAndGivesNull)
{
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    sprite("no_such_ball", {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(render->sprites().get("no_such_ball"), nullptr);
    EXPECT_EQ(render->sprites().get("no_such_ball", 64, 64), nullptr);
    setLogSink(previous);

    int mentions = 0;
    for (const std::string& l : lines)
        if (l.find("no_such_ball") != std::string::npos)
            ++mentions;
    EXPECT_EQ(mentions, 1);
    // Counts names rather than lookups: three frames and two direct requests, one of them for a
    // set size, add up to one.
    EXPECT_EQ(render->sprites().missingReported(), 1u);
    EXPECT_TRUE(isBackground(270, 480));
    EXPECT_FALSE(render->sprites().exists("no_such_ball"));
}

TEST_F(RenderTest, EachSizeIsRasterisedOnce)
{
    SpriteLibrary& lib = render->sprites();
    const Sprite* a = lib.get("red");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 100);
    EXPECT_TRUE(a->isVector());
    EXPECT_EQ(lib.get("red"), a);
    EXPECT_EQ(lib.get("Balls/red"), lib.get("Balls/red")); // a path below the root names it too
    std::uint64_t afterNatural = lib.rasterCount();
    const Sprite* half = lib.get("red", 50, 50);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->width(), 50);
    EXPECT_EQ(lib.get("red", 50, 50), half);
    EXPECT_EQ(lib.get("red", 100, 100), a);
    EXPECT_EQ(lib.rasterCount(), afterNatural + 1);
    // A size the picture's proportions cannot fill exactly is still made once, whatever comes out.
    const Sprite* odd = lib.get("red", 61, 60);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(lib.get("red", 61, 60), odd);
    EXPECT_EQ(lib.rasterCount(), afterNatural + 2);
    // Its description needs no raster at all.
    SpriteInfo info;
    ASSERT_TRUE(lib.describe("Balls/red", info));
    EXPECT_EQ(info.naturalWidth, 100);
    EXPECT_TRUE(info.vector);
    EXPECT_EQ(lib.rasterCount(), afterNatural + 2);
    // Every raster of a sprite keeps its world size.
    EXPECT_EQ(half->worldSize(), a->worldSize());
    EXPECT_FLOAT_EQ(half->pixelsPerUnit(), kDefaultPixelsPerUnit / 2);

    // Drawing frame after frame, even while the object scales, makes no new rasters once each
    // on-screen size step has been seen.
    SpriteRenderer& sr = sprite("blue", {0, 0, 0});
    frame();
    std::uint64_t loads = device->stats().imageLoads;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(device->stats().imageLoads, loads);
    sr.transform().setLocalScale({0.5f, 0.5f, 1});
    frame();
    loads = device->stats().imageLoads;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(device->stats().imageLoads, loads);
    EXPECT_NE(sr.sprite(), nullptr);
    EXPECT_LT(sr.sprite()->width(), 100); // rasterised near its smaller screen size
    EXPECT_TRUE(isBlue(270, 480));
    EXPECT_TRUE(isBackground(270, 480 + 30)); // half a unit tall now: 25 pixels up from the centre
}

// A zoom leaves rasters behind; those not drawn for a while give their memory back, the one drawn
// every frame never does, and one asked for again comes back as the same sprite with the same pixels.
TEST_F(RenderTest, RastersLeftUndrawnAreLetGoAndComeBackTheSame)
{
    SpriteLibrary& lib = render->sprites();
    lib.setIdleFrames(20);
    SpriteRenderer& sr = sprite("blue", {0, 0, 0});
    sr.transform().setLocalScale({6, 6, 1}); // over 600 px: a texture of its own
    for (int i = 0; i < 20; ++i)
        frame();
    const Sprite* zoomed = sr.sprite();
    ASSERT_NE(zoomed, nullptr);
    ASSERT_GT(zoomed->width(), SpriteLibrary::kLargestPacked);
    const Image zoomedPicture = frame();
    const SpriteLibrary::Residency whileZoomed = lib.residency();

    sr.transform().setLocalScale({1, 1, 1});
    for (int i = 0; i < 60; ++i)
        frame();
    const Sprite* natural = sr.sprite();
    ASSERT_NE(natural, zoomed);
    const SpriteLibrary::Residency after = lib.residency();
    EXPECT_FALSE(zoomed->resident());
    EXPECT_EQ(zoomed->texture(), kEvictedTexture);
    EXPECT_EQ(after.ownTextures, whileZoomed.ownTextures - 1);
    const std::size_t page = std::size_t{SpriteLibrary::kPageSize} * SpriteLibrary::kPageSize * 4;
    EXPECT_EQ(after.bytes - page * static_cast<std::size_t>(after.pages),
              whileZoomed.bytes - page * static_cast<std::size_t>(whileZoomed.pages) -
                  static_cast<std::size_t>(zoomed->width()) * static_cast<std::size_t>(zoomed->height()) * 4);
    EXPECT_EQ(after.remade, whileZoomed.remade);
    EXPECT_TRUE(natural->resident()); // drawn every frame: kept
    EXPECT_TRUE(isBlue(270, 480));

    // Zoomed again: the raster is made again in place of the old one, the picture unchanged.
    sr.transform().setLocalScale({6, 6, 1});
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(sr.sprite(), zoomed);
    EXPECT_TRUE(zoomed->resident());
    EXPECT_EQ(lib.residency().remade, after.remade + 1);
    EXPECT_EQ(frame().rgba, zoomedPicture.rgba);
}

// Packed rasters free their page when the last of them goes; a pointer kept to one stays good and
// drawing it brings its pixels back.
TEST_F(RenderTest, AnEmptiedAtlasPageIsFreedAndItsSpritesComeBack)
{
    SpriteLibrary lib(device.get());
    lib.setRoot(dir.string());
    lib.setIdleFrames(4);
    const Sprite* sizes[] = {lib.get("red", 40, 40), lib.get("red", 50, 50), lib.get("blue", 64, 64)};
    for (const Sprite* s : sizes)
        ASSERT_NE(s, nullptr);
    EXPECT_EQ(lib.pageCount(), 1);
    const std::uint64_t alive = device->stats().texturesAlive;
    for (int i = 0; i < 32; ++i)
        lib.endFrame();
    EXPECT_EQ(lib.pageCount(), 0);
    EXPECT_EQ(lib.residency().resident, 0);
    EXPECT_EQ(device->stats().texturesAlive, alive - 1);
    for (const Sprite* s : sizes)
        EXPECT_FALSE(s->resident());

    ASSERT_TRUE(lib.ready(*sizes[1]));
    EXPECT_EQ(lib.pageCount(), 1);
    EXPECT_EQ(sizes[1]->width(), 50);
    EXPECT_NE(sizes[1]->texture(), kEvictedTexture);
    // Still the red picture: the middle of its place on the page.
    int w = 0, h = 0;
    ASSERT_TRUE(device->textureSize(sizes[1]->texture(), w, h));
    ASSERT_TRUE(device->setRenderTarget(sizes[1]->texture()));
    Image page;
    ASSERT_TRUE(device->readPixels(page));
    device->setRenderTarget(kNoTexture);
    const Rect uv = sizes[1]->uv();
    const std::uint8_t* mid = page.pixel(static_cast<int>((uv.x + uv.w / 2) * static_cast<float>(w)),
                                         static_cast<int>((uv.y + uv.h / 2) * static_cast<float>(h)));
    EXPECT_GT(mid[0], 200);
    EXPECT_LT(mid[2], 80);
}

// A raster drawn again after being let go is one play comes back to: it is kept four times as long
// each time, so an effect shown every few seconds is not rasterised anew on every show.
TEST_F(RenderTest, ARasterMadeAgainIsKeptLongerEachTime)
{
    SpriteLibrary lib(device.get());
    lib.setRoot(dir.string());
    lib.setIdleFrames(16);
    const Sprite* s = lib.get("red", 40, 40);
    ASSERT_NE(s, nullptr);
    auto idle = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            lib.endFrame();
    };
    idle(48);
    ASSERT_FALSE(s->resident());
    ASSERT_TRUE(lib.ready(*s));
    idle(48); // past the first span, within the longer one
    EXPECT_TRUE(s->resident());
    idle(32);
    EXPECT_FALSE(s->resident());
    EXPECT_EQ(lib.residency().remade, 1u);
}

TEST_F(RenderTest, RenderTextureShowsWhatItsCameraSaw)
{
    RenderTexture* rt = render->createRenderTexture(64, 64);
    ASSERT_NE(rt, nullptr);
    GameObject& side = scene.create("SideCamera");
    side.transform().setPosition({50, 0, -10});
    Camera& sideCam = side.addComponent<Camera>();
    // A view one unit high, so the one-unit red square fills the whole 64 by 64 texture.
    sideCam.setOrthographicSize(0.5f);
    sideCam.setTargetTexture(rt);
    // The layers are split so that the main camera, limited to layer 0, cannot draw the red square
    // itself. Red in the main picture can come only by way of the texture.
    sideCam.setCullingMask(1u << 1);
    cam->setCullingMask(1u << 0);

    SpriteRenderer& seen = sprite("red", {50, 0, 0});
    seen.gameObject().setLayer(1);
    GameObject& screen = scene.create("Screen");
    screen.transform().setPosition({-1.5f, 0, 0});
    screen.addComponent<SpriteRenderer>().setSprite(rt->sprite());

    frame();
    EXPECT_TRUE(isRed(120, 480)); // world x -1.5 -> screen 120
    EXPECT_TRUE(isBackground(270, 480));
    // The texture's sprite uses the default density whatever its camera's zoom: 64 pixels come to
    // 0.64 units, or x 88..152 on screen.
    EXPECT_FLOAT_EQ(rt->sprite()->worldSize().x, 64 / kDefaultPixelsPerUnit);
}

TEST_F(RenderTest, OverlayPassesDrawOverCamerasInOrder)
{
    sprite("red", {0, 0, 0});
    std::vector<int> calls;
    // Registered first but with the higher order number, so this pass has to run second and paint
    // over the green one. If registration order counted, green would cover everything.
    render->addOverlayPass(
        [&](DrawContext& ctx) {
            calls.push_back(2);
            EXPECT_EQ(ctx.camera(), nullptr);
            ctx.fillRect({0, 0, 540, 480}, {0, 0, 1, 1});
        },
        5);
    int first = render->addOverlayPass(
        [&](DrawContext& ctx) {
            calls.push_back(1);
            ctx.fillRect({0, 0, 540, 960}, {0, 1, 0, 1});
        },
        1);
    frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2})); // render, then capture draws again
    EXPECT_TRUE(isBlue(270, 100));
    Rgb top = at(270, 700);
    EXPECT_GT(top.g, 200);

    render->removeOverlayPass(first);
    calls.clear();
    frame();
    EXPECT_EQ(calls, (std::vector<int>{2, 2}));
    EXPECT_TRUE(isRed(270, 482)); // the red sprite shows again above the blue half
}

TEST_F(RenderTest, ScreenTextIsClippedAndCached)
{
    render->addOverlayPass([&](DrawContext& ctx) {
        Rect clip{0, 0, 270, 960};
        // The clip is handed over by address, and the local outlives the drawText() call. The text
        // is centred on x 270, right on the clip's edge, so an unclipped draw would light both
        // halves.
        ctx.setClip(&clip);
        ScreenText t;
        t.text = "WWWWWWWWWW";
        t.pixelSize = 48;
        t.color = Color::white();
        t.position = {270, 480};
        t.pivot = {0.5f, 0.5f};
        ctx.drawText(t);
    });
    frame();
    std::uint64_t rasters = render->text().rasterCount();
    frame();
    EXPECT_EQ(render->text().rasterCount(), rasters);
    int left = 0, right = 0;
    for (int x = 0; x < 540; ++x)
        for (int y = 460; y < 500; ++y) {
            Rgb c = at(x, y);
            if (c.r > 128)
                (x < 270 ? left : right)++;
        }
    EXPECT_GT(left, 50);
    EXPECT_EQ(right, 0);
}

TEST_F(RenderTest, WorldTextDrawsAndRasterisesOnlyOnChange)
{
    GameObject& go = scene.create("Label");
    auto& text = go.addComponent<TextRenderer>();
    text.setText("Marble 弹珠 구슬");
    text.setSize(0.6f);
    frame();
    frame();
    // Two calls of frame() make four draws, and all of them share one raster. The counts that
    // follow show that new text or a new outline width needs another raster, while tint and object
    // scale do not.
    EXPECT_EQ(text.rasterCount(), 1);
    int lit = 0;
    for (int x = 0; x < 540; ++x)
        for (int y = 440; y < 520; ++y)
            if (at(x, y).r > 128)
                ++lit;
    EXPECT_GT(lit, 200);

    text.setColor({1, 0, 0, 0.5f}); // a tint, not a new raster
    frame();
    EXPECT_EQ(text.rasterCount(), 1);
    text.setText("Marble");
    frame();
    EXPECT_EQ(text.rasterCount(), 2);
    text.setOutlineWidth(0.05f);
    frame();
    EXPECT_EQ(text.rasterCount(), 3);
    go.transform().setLocalScale({2, 2, 1}); // scaling the object does not rasterise again
    frame();
    EXPECT_EQ(text.rasterCount(), 3);
}

TEST_F(RenderTest, LineStripCoversItsLengthWithTiledTexture)
{
    GameObject& go = scene.create("Line");
    auto& line = go.addComponent<LineRenderer>();
    line.setPositions({{-2, 0, 0}, {0, 0, 0}, {2, 1, 0}});
    line.setWidth(0.4f);
    line.setSprite("red");
    line.setTextureMode(LineTextureMode::Tile);
    // A tile is 30 pixels long on screen, so the level part, 200 pixels long, spans several;
    // probing every 5 pixels would catch a gap at a joint.
    line.setTileLength(0.3f);
    line.setTextureOffset(0.25f);
    frame();
    for (int x = 75; x <= 265; x += 5)
        EXPECT_TRUE(isRed(x, 480)) << x;
    EXPECT_TRUE(isBackground(170, 480 + 25));
    EXPECT_TRUE(isRed(370, 530)); // on the rising segment
    EXPECT_NEAR(line.length(), 2 + std::sqrt(5.0f), 1e-4f);

    // From here the points are relative to the object, so moving it to y 2 lifts the line by 200
    // pixels, from 480 to 680.
    line.setUseWorldSpace(false);
    go.transform().setPosition({0, 2, 0});
    frame();
    EXPECT_TRUE(isRed(170, 680));
    EXPECT_TRUE(isBackground(170, 480));
}

TEST_F(RenderTest, SphereMeshFillsADiscAndScrollsItsTexture)
{
    Image stripes;
    stripes.resize(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = stripes.pixel(x, y);
            bool red = x < 8; // the first quarter of the way round
            p[0] = red ? 255 : 0;
            p[1] = 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    const Sprite* skin = render->sprites().addImage("stripes", stripes);
    ASSERT_NE(skin, nullptr);
    GameObject& go = scene.create("Ball");
    auto& mesh = go.addComponent<MeshRenderer>();
    // Radius 1 is 100 pixels on screen: 90 from the centre is inside and 110 outside. The diagonal
    // probe at (75, 75) is about 106 away.
    Mesh::buildSphere(mesh.mesh(), 1.0f, 16, 12);
    mesh.setSprite(skin);
    mesh.setWrapU(true);
    frame();
    EXPECT_FALSE(isBackground(270, 480));
    EXPECT_FALSE(isBackground(270 + 90, 480));
    EXPECT_FALSE(isBackground(270, 480 + 90));
    EXPECT_TRUE(isBackground(270 + 110, 480));
    EXPECT_TRUE(isBackground(270 + 75, 480 + 75)); // outside the disc, inside its square
    // The visible half shows half the texture: red on the left, blue on the right.
    EXPECT_TRUE(isRed(270 - 50, 480));
    EXPECT_TRUE(isBlue(270 + 50, 480));
    // A quarter turn brings the other colours round, even past the wrap.
    mesh.setUvOffset({0.75f, 0});
    // The visible half now shows u 0.75 to 1.25. The left part, up to 1, is blue, and the right
    // part wraps to 0..0.25, the red quarter.
    frame();
    EXPECT_TRUE(isBlue(270 - 50, 480));
    EXPECT_TRUE(isRed(270 + 50, 480));
    // -3.25 + 4 = 0.75, so whole turns and negative offsets make no difference.
    mesh.setUvOffset({-3.25f, 0}); // the same turn
    frame();
    EXPECT_TRUE(isBlue(270 - 50, 480));
}

TEST_F(RenderTest, ScreenshotWritesThePicture)
{
    sprite("red", {0, 0, 0});
    render->render(scene);
    fs::path png = dir / "shot.png";
    ASSERT_TRUE(render->saveScreenshot(png.string()));
    Image back;
    ASSERT_TRUE(device->loadImage(png.string(), 0, 0, back));
    EXPECT_EQ(back.width, 540);
    EXPECT_EQ(back.height, 960);
    const std::uint8_t* centre = back.pixel(270, 480);
    EXPECT_GT(centre[0], 200);
    EXPECT_EQ(centre[3], 255);
    EXPECT_FALSE(render->saveScreenshot((dir / "no" / "such" / "dir.png").string()));
}

// A null device turns the calls used here into no-ops: drawing returns quietly, saving gives
// false, and sprite and texture requests give null.
TEST(RenderSystemWithoutDevice, DoesNothing)
{
    RenderSystem render(nullptr);
    Scene scene;
    GameObject& go = scene.create("Ball");
    go.addComponent<SpriteRenderer>("red");
    render.render(scene);
    EXPECT_FALSE(render.saveScreenshot("/tmp/never.png"));
    EXPECT_EQ(render.sprites().get("red"), nullptr);
    EXPECT_EQ(render.createRenderTexture(8, 8), nullptr);
}

} // namespace
