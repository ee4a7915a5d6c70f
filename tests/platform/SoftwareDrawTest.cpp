// Drawing on the CPU where the device is SDL's software renderer: SoftRaster fills triangles exactly
// as SDL does, the device's CPU path gives SDL's own picture, marbles drawn as one image look like
// their sphere mesh and still roll, and a rail cached as a picture follows the rail when it changes.
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SoftRaster.h"
#include "platform/engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

using namespace platform;

namespace {

// A software renderer on its own surface, cleared to one colour.
struct Canvas
{
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Canvas(int w, int h)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Canvas()
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    void clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255)
    {
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_RenderClear(renderer);
    }
    Uint32 at(int x, int y) const
    {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
};

int channelDelta(Uint32 a, Uint32 b)
{
    int worst = 0;
    for (int s = 0; s < 24; s += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    return worst;
}

std::vector<Uint32> gradientTexels(int w, int h)
{
    std::vector<Uint32> t(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | static_cast<Uint32>(x * 7 % 256) << 16 |
                                                     static_cast<Uint32>(y * 11 % 256) << 8 |
                                                     static_cast<Uint32>((x + y) % 2 * 255);
    return t;
}

TEST(SoftRaster, FillsAndSamplesTrianglesAsSdlDoes)
{
    const int W = 64, H = 64, TW = 37, TH = 23;
    Canvas canvas(W, H);
    ASSERT_NE(canvas.renderer, nullptr);
    std::vector<Uint32> texels = gradientTexels(TW, TH);
    SDL_Texture* tex =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, TW, TH);
    ASSERT_NE(tex, nullptr);
    SDL_UpdateTexture(tex, nullptr, texels.data(), TW * 4);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-8.0f, 72.0f), uv(0.0f, 1.0f);
    std::vector<Uint32> layer(static_cast<std::size_t>(W * H));
    long covered = 0, wrong = 0;
    for (int it = 0; it < 400; ++it) {
        canvas.clear(0, 0, 0, 0);
        SDL_Vertex sv[3];
        RasterVertex rv[3];
        for (int k = 0; k < 3; ++k) {
            float x = pos(rng), y = pos(rng), u = uv(rng), v = uv(rng);
            sv[k] = {{x, y}, {255, 255, 255, 255}, {u, v}};
            rv[k] = {x, y, 0xFFFFFFFFu, u * TW, v * TH};
        }
        SDL_RenderGeometry(canvas.renderer, tex, sv, 3, nullptr, 0);
        std::fill(layer.begin(), layer.end(), 0u);
        SoftRaster::triangle({layer.data(), W, W, H, 0, 0}, {texels.data(), TW, TW, TH}, rv[0], rv[1], rv[2],
                             RasterBlend::Over);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint32 sdl = canvas.at(x, y), ours = layer[static_cast<std::size_t>(y * W + x)];
                if (sdl != 0 || ours != 0) {
                    ++covered;
                    wrong += sdl != ours;
                }
            }
    }
    EXPECT_GT(covered, 10000);
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(tex);
}

TEST(SoftRaster, TrianglesSharingAnEdgeFillItOnce)
{
    // Half-transparent quads split either way: a pixel drawn twice would come out more opaque.
    const int W = 40, H = 40;
    std::vector<Uint32> layer(static_cast<std::size_t>(W * H));
    const Uint32 half = 0x80FF0000u;
    const float xs[2] = {3.3f, 31.7f}, ys[2] = {5.5f, 29.2f};
    RasterVertex tl{xs[0], ys[0], half}, tr{xs[1], ys[0], half}, br{xs[1], ys[1], half},
        bl{xs[0], ys[1], half};
    for (int split = 0; split < 2; ++split) {
        std::fill(layer.begin(), layer.end(), 0u);
        RasterLayer l{layer.data(), W, W, H, 0, 0};
        if (split == 0) {
            SoftRaster::triangle(l, {}, tl, tr, br, RasterBlend::Over);
            SoftRaster::triangle(l, {}, tl, br, bl, RasterBlend::Over);
        } else {
            SoftRaster::triangle(l, {}, tr, br, bl, RasterBlend::Over);
            SoftRaster::triangle(l, {}, tr, bl, tl, RasterBlend::Over);
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // SDL truncates the corners: the quad covers pixels 3..30 by 5..28.
                bool inside = x >= 3 && x < 31 && y >= 5 && y < 29;
                EXPECT_EQ(layer[static_cast<std::size_t>(y * W + x)], inside ? half : 0u)
                    << "split " << split << " at " << x << "," << y;
            }
    }
}

// Particles, strips and tinted quads drawn by the device's CPU path against SDL drawing the same
// triangles itself: the same picture but for blend rounding.
TEST(SoftwareDevice, CpuPathDrawsWhatSdlDraws)
{
    const int W = 200, H = 160, TW = 64, TH = 48;
    Canvas sdl(W, H), ours(W, H);
    ASSERT_NE(sdl.renderer, nullptr);
    ASSERT_NE(ours.renderer, nullptr);
    SdlRenderDevice device(ours.renderer, W, H);
    ASSERT_TRUE(device.drawsOnCpu());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(TW * TH * 4));
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * TW + x) * 4)];
            float dx = (x + 0.5f) / TW * 2 - 1, dy = (y + 0.5f) / TH * 2 - 1,
                  d = std::sqrt(dx * dx + dy * dy);
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 8);
            p[3] = d < 1 ? static_cast<std::uint8_t>(255 * (1 - d * d)) : 0;
        }
    SDL_Texture* sdlTex =
        SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, TW, TH);
    ASSERT_NE(sdlTex, nullptr);
    SDL_UpdateTexture(sdlTex, nullptr, rgba.data(), TW * 4);
    SDL_SetTextureScaleMode(sdlTex, SDL_ScaleModeLinear);
    TextureId ourTex = device.createTexture(TW, TH, rgba.data());
    ASSERT_NE(ourTex, kNoTexture);

    std::mt19937 rng(11);
    auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    long total = 0, close = 0, far = 0;
    for (int it = 0; it < 120; ++it) {
        const bool additive = it % 2 == 1;
        const int kind = it / 2 % 3; // upright quads, turned quads, turned quads with corner colours
        SDL_SetTextureBlendMode(sdlTex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        sdl.clear(40, 90, 160);
        device.clear(Color::fromHex("#285aa0"));
        std::vector<DeviceVertex> dv;
        std::vector<int> idx;
        for (int q = 0, n = 1 + it % 7; q < n; ++q) {
            float cx = rnd(-20, W + 20), cy = rnd(-20, H + 20), hw = rnd(1, 40), hh = rnd(1, 40);
            float rot = kind == 0 ? 0 : rnd(0, 6.28f), cr = std::cos(rot), sr = std::sin(rot);
            Color c{rnd(0, 1), rnd(0, 1), rnd(0, 1), rnd(0, 1)};
            Color c2 = kind == 2 ? Color{rnd(0, 1), rnd(0, 1), rnd(0, 1), rnd(0, 1)} : c;
            auto at = [&](float x, float y) { return Vec2{cx + x * cr - y * sr, cy + x * sr + y * cr}; };
            int b = static_cast<int>(dv.size());
            dv.push_back({at(-hw, -hh), c, {0, 1}});
            dv.push_back({at(-hw, hh), c, {0, 0}});
            dv.push_back({at(hw, hh), c2, {1, 0}});
            dv.push_back({at(hw, -hh), c, {1, 1}});
            // Both diagonals: SDL stretches the one from top-left to bottom-right as a rectangle.
            const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {1, 2, 3, 1, 3, 0}};
            for (int k : order[q % 2])
                idx.push_back(b + k);
        }
        std::vector<SDL_Vertex> sv;
        for (const DeviceVertex& v : dv) {
            auto byte = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
            sv.push_back({{v.position.x, H - v.position.y},
                          {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                          {v.uv.x, v.uv.y}});
        }
        SDL_RenderGeometry(sdl.renderer, sdlTex, sv.data(), static_cast<int>(sv.size()), idx.data(),
                           static_cast<int>(idx.size()));
        device.drawGeometry(ourTex, dv.data(), static_cast<int>(dv.size()), idx.data(),
                            static_cast<int>(idx.size()), additive ? BlendMode::Additive : BlendMode::Alpha);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int d = channelDelta(sdl.at(x, y), ours.at(x, y));
                ++total;
                close += d <= 2;
                far += d > 16;
            }
    }
    EXPECT_GT(static_cast<double>(close) / static_cast<double>(total), 0.99);
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(total), 0.001);
    SDL_DestroyTexture(sdlTex);
}

class SoftwareSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = std::make_unique<Canvas>(540, 960);
        ASSERT_NE(canvas->renderer, nullptr);
        device = std::make_unique<SdlRenderDevice>(canvas->renderer, 540, 960);
        render = std::make_unique<RenderSystem>(device.get());
        Camera::setFallbackScreenSize({540, 960});
        GameObject& camObj = scene.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        Camera& cam = camObj.addComponent<Camera>();
        cam.setOrthographicSize(4.8f); // 100 pixels per world unit
        cam.setBackgroundColor(Color::black());
    }
    void TearDown() override
    {
        scene.clear();
        render.reset();
        device.reset();
        canvas.reset();
    }
    const Image& frame()
    {
        render->render(scene);
        EXPECT_TRUE(render->capture(image));
        return image;
    }
    // Stripes across u, so a turn shows.
    const Sprite* stripes()
    {
        Image img;
        img.resize(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = img.pixel(x, y);
                bool band = x / 8 % 2 == 0;
                p[0] = band ? 240 : 20;
                p[1] = static_cast<std::uint8_t>(y * 8);
                p[2] = band ? 30 : 220;
                p[3] = 255;
            }
        return render->sprites().addImage("stripes", img);
    }
    static int differing(const Image& a, const Image& b, int threshold)
    {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(p[c] - q[c]));
                n += d > threshold;
            }
        return n;
    }

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<RenderSystem> render;
    Scene scene;
    Image image;
};

TEST_F(SoftwareSceneTest, MarbleImageMatchesItsMeshAndRolls)
{
    const Sprite* skin = stripes();
    ASSERT_NE(skin, nullptr);
    GameObject& go = scene.create("Ball");
    go.transform().setPosition({0.3f, -0.2f, 0});
    go.transform().setLocalRotation(Quat::euler({0, 0, 35}));
    go.transform().setLocalScale({0.9f, 1.1f, 1}); // squashed, as the firing animation does
    auto& mesh = go.addComponent<MeshRenderer>();
    Mesh::buildSphere(mesh.mesh(), 0.5f, 20, 14);
    mesh.setSprite(skin);
    mesh.setWrapU(true);
    mesh.setUvOffset({0.3f, 0});
    Image image1 = frame();
    // Corner colours on the mesh send it down the triangle path: the reference picture.
    mesh.mesh().colors.assign(mesh.mesh().positions.size(), Color::white());
    Image triangles = frame();
    const int disc = static_cast<int>(kPi * 50 * 50);
    EXPECT_LT(differing(image1, triangles, 64), disc / 20);
    // The same outline, give or take a pixel round the rim.
    int outline = 0;
    for (int y = 0; y < image1.height; ++y)
        for (int x = 0; x < image1.width; ++x)
            outline += (image1.pixel(x, y)[2] == 0 && image1.pixel(x, y)[0] == 0) !=
                       (triangles.pixel(x, y)[2] == 0 && triangles.pixel(x, y)[0] == 0);
    EXPECT_LT(outline, static_cast<int>(2 * kPi * 50));
    mesh.mesh().colors.clear();
    // Rolling shows: another turn, another picture; a whole turn later, the same one.
    mesh.setUvOffset({0.45f, 0});
    EXPECT_GT(differing(frame(), image1, 64), disc / 10);
    mesh.setUvOffset({1.3f, 0});
    EXPECT_LT(differing(frame(), image1, 2), 10);
}

TEST_F(SoftwareSceneTest, CachedRailFollowsTheRailAndLooksTheSame)
{
    Image tile;
    tile.resize(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = tile.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = 200;
            p[2] = static_cast<std::uint8_t>(y * 16);
            p[3] = y == 0 || y == 15 ? 128 : 255; // soft edges
        }
    ASSERT_NE(render->sprites().addImage("tile", tile), nullptr);
    GameObject& go = scene.create("Rail");
    auto& line = go.addComponent<LineRenderer>();
    line.setPositions({{-2, -1, 0}, {0, 0.5f, 0}, {2, -0.5f, 0}});
    line.setWidth(0.5f);
    line.setSprite("tile");
    line.setTextureMode(LineTextureMode::Tile);
    Image direct = frame(); // first sight: drawn as triangles
    frame();                // the same again: made into a picture
    Image cached = frame();
    EXPECT_LT(differing(direct, cached, 2), 20);

    // Moved: the old picture must not stay.
    line.setPositions({{-2, 1, 0}, {0, 2.5f, 0}, {2, 1.5f, 0}});
    Image moved = frame();
    EXPECT_GT(differing(moved, cached, 64), 5000);
    frame();
    EXPECT_LT(differing(frame(), moved, 2), 20);
}

} // namespace
