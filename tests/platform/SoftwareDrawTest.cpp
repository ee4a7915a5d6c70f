// Drawing on the CPU where the device is SDL's software renderer: SoftRaster fills triangles exactly
// as SDL does, the device's composed frame matches SDL's own picture within blend rounding, marbles
// drawn straight into the target look like their sphere mesh and still roll, a rail cached as a
// picture follows the rail when it changes, and pictures turned by a quarter turn stay turned.
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SoftCompositor.h"
#include "platform/engine/SoftRaster.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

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
    // Both handles are owned here and freed in the destructor. Either can be null after a failed
    // creation, so tests assert on renderer before drawing.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Canvas(int w, int h)
    {
        // This format packs a pixel into one 32-bit value with alpha on top, which lets at()
        // return it whole and lets the tests compare it with their own packed pixels.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Canvas()
    {
        // The renderer draws into the surface, so it has to go first.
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
        // Pitch is the length of a row in bytes and may include padding; dividing by 4 turns it
        // into pixels. Row 0 is the top, and the coordinates are not range-checked.
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
};

// Gives the largest difference among the three colour bytes. The shifts stop at 16, so the alpha
// byte is ignored: 0xFF102030 against 0x00142030 gives 4, from 0x14 - 0x10.
int channelDelta(Uint32 a, Uint32 b)
{
    int worst = 0;
    for (int s = 0; s < 24; s += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    return worst;
}

// Builds an opaque picture with red rising along x, green rising along y and a blue checkerboard.
// At 37 by 23 neither ramp wraps (36 * 7 = 252, 22 * 11 = 242), so every texel is unique and
// sampling one texel off shows as a wrong pixel.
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
    // The fixed seed repeats the same triangles on every run with the same library, so a failure
    // can be reproduced.
    std::mt19937 rng(5);
    // Positions reach 8 pixels past each side of the 64-pixel canvas, so clipping at the edges is
    // compared as well.
    std::uniform_real_distribution<float> pos(-8.0f, 72.0f), uv(0.0f, 1.0f);
    std::vector<Uint32> layer(static_cast<std::size_t>(W * H));
    long covered = 0, wrong = 0;
    for (int it = 0; it < 400; ++it) {
        // Clearing to transparent black makes an untouched pixel 0 here, matching the zeroed layer
        // used for our own result.
        canvas.clear(0, 0, 0, 0);
        SDL_Vertex sv[3];
        RasterVertex rv[3];
        for (int k = 0; k < 3; ++k) {
            float x = pos(rng), y = pos(rng), u = uv(rng), v = uv(rng);
            sv[k] = {{x, y}, {255, 255, 255, 255}, {u, v}};
            // RasterVertex takes texture coordinates in texels while SDL takes fractions: u = 0.5
            // is 18.5 here for a 37-texel picture.
            rv[k] = {x, y, 0xFFFFFFFFu, u * TW, v * TH};
        }
        SDL_RenderGeometry(canvas.renderer, tex, sv, 3, nullptr, 0);
        std::fill(layer.begin(), layer.end(), 0u);
        SoftRaster::triangle({layer.data(), W, W, H, 0, 0}, {texels.data(), TW, TW, TH}, rv[0], rv[1], rv[2],
                             RasterBlend::Over);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint32 sdl = canvas.at(x, y), ours = layer[static_cast<std::size_t>(y * W + x)];
                // The texels are opaque, so a drawn pixel cannot be 0. Testing either side also
                // catches a pixel that only one of the two filled.
                if (sdl != 0 || ours != 0) {
                    ++covered;
                    wrong += sdl != ours;
                }
            }
    }
    // Without this floor, two rasterizers that both drew nothing would agree perfectly and the
    // test would pass.
    EXPECT_GT(covered, 10000);
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(tex);
}

// Copies at the texture's own size and plain fills, tinted, in every mode: each pixel is the texel
// times the tint blended on by the mode's formula, whichever loop draws it.
TEST(SoftRaster, TintedCopiesAndFillsFollowThePixelFormula)
{
    constexpr int kW = 37, kH = 9;
    std::vector<std::uint32_t> texels(kW * kH), target(kW * kH);
    std::mt19937 rng(5);
    for (std::size_t i = 0; i < texels.size(); ++i) // opaque, clear (in pairs too) and between
        texels[i] = i % 4 == 0 ? rng() | 0xFF000000u : (i % 7 < 2 ? rng() & 0xFFFFFFu : rng());
    const RasterBlend modes[] = {RasterBlend::Over, RasterBlend::Add,      RasterBlend::Blend,
                                 RasterBlend::Plus, RasterBlend::Multiply, RasterBlend::Replace};
    const std::uint32_t tints[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xC0407FFFu, 0x00FFFFFFu};
    for (RasterBlend mode : modes)
        for (std::uint32_t tint : tints)
            for (bool fill : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(mode) << " " << std::hex << tint << " " << fill);
                std::vector<std::uint32_t> base(kW * kH);
                for (std::uint32_t& b : base)
                    b = rng();
                target = base;
                RasterLayer layer{target.data(), kW, kW, kH, 0, 0};
                RasterTexture tex = fill ? RasterTexture{} : RasterTexture{texels.data(), kW, kW, kH};
                SoftRaster::stretch(layer, tex, 0, 0, kW, kH, 0, 0, kW, kH, tint, mode);
                for (int i = 0; i < kW * kH; ++i) {
                    std::uint32_t want = base[static_cast<std::size_t>(i)];
                    SoftRaster::blend(
                        want,
                        SoftRaster::modulate(fill ? 0xFFFFFFFFu : texels[static_cast<std::size_t>(i)], tint),
                        mode);
                    ASSERT_EQ(target[static_cast<std::size_t>(i)], want) << "pixel " << i;
                }
            }
}

TEST(SoftRaster, TrianglesSharingAnEdgeFillItOnce)
{
    // Half-transparent quads split either way: a pixel drawn twice would come out more opaque.
    const int W = 40, H = 40;
    std::vector<Uint32> layer(static_cast<std::size_t>(W * H));
    // Laid over an empty pixel this must come back unchanged, so the check below can ask for exact
    // equality.
    const Uint32 half = 0x80FF0000u;
    // The corners sit between pixels on purpose, so the shared diagonal does not run neatly
    // through pixel corners: the quad becomes 28 by 24 pixels and the diagonal is not at 45
    // degrees.
    const float xs[2] = {3.3f, 31.7f}, ys[2] = {5.5f, 29.2f};
    RasterVertex tl{xs[0], ys[0], half}, tr{xs[1], ys[0], half}, br{xs[1], ys[1], half},
        bl{xs[0], ys[1], half};
    for (int split = 0; split < 2; ++split) {
        // The layer is wiped between splits; otherwise the second quad would blend over the first
        // and look like a double fill.
        std::fill(layer.begin(), layer.end(), 0u);
        RasterLayer l{layer.data(), W, W, H, 0, 0};
        // The first split cuts from top-left to bottom-right, the other from top-right to
        // bottom-left. The empty texture argument leaves the vertex colour as the only source of
        // colour.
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

// Pieces laid edge to edge at fractional positions, each drawn the way the compositor picks for it
// (an upright rectangle copied or stretched, a turned one or a parallelogram by spans, anything else
// as triangles): together they fill exactly the pixels their triangles would, none twice.
TEST(SoftCompositor, PiecesSharingAnEdgeMeetWhicheverWayEachIsDrawn)
{
    constexpr int kW = 160, kH = 160, kTexW = 20, kTexH = 12;
    SoftCompositor soft(kW, kH);
    SoftImage* tex = soft.create(1, kTexW, kTexH);
    ASSERT_NE(tex, nullptr);
    std::vector<std::uint8_t> white(static_cast<std::size_t>(kTexW * kTexH * 4), 255);
    SoftCompositor::upload(*tex, 0, 0, kTexW, kTexH, white.data(), 0);
    const Color half{1, 1, 1, 0.5f};
    std::mt19937 rng(17);
    auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<std::uint32_t> reference(static_cast<std::size_t>(kW * kH));
    int wrong = 0, covered = 0;
    for (int it = 0; it < 200; ++it) {
        // A column of pieces one above the other (or a row side by side): each shares its edge with
        // the next, and is a rectangle with u along the column, across it, or a trapezoid.
        const bool across = it % 2 == 1;
        std::vector<DeviceVertex> v;
        std::vector<int> idx;
        float at = rnd(2, 4);
        const float lo = rnd(30, 40), hi = lo + rnd(kTexH - 1.0f, kTexH + 1.0f); // near the texture's size
        float slantLo = 0, slantHi = 0;
        while (at < kH - 40) {
            const float next = at + rnd(kTexW - 1.5f, kTexW + 1.5f) * (it % 4 < 2 ? 1 : rnd(0.3f, 1.5f));
            const int kind = static_cast<int>(rng() % 3);
            const float newLo = kind == 2 ? rnd(-2, 2) : slantLo, newHi = kind == 2 ? rnd(-2, 2) : slantHi;
            auto point = [&](float along, float side) {
                return across ? Vec2{along, side} : Vec2{side, along};
            };
            const int b = static_cast<int>(v.size());
            // kind 0: u runs along; kind 1: u runs across (a quarter turn); kind 2: a trapezoid.
            const bool uAlong = kind != 1;
            auto uv = [&](float s, float t) { return uAlong ? Vec2{s, t} : Vec2{t, s}; };
            v.push_back({point(at, lo + slantLo), half, uv(0, 0)});
            v.push_back({point(at, hi + slantHi), half, uv(0, 1)});
            v.push_back({point(next, hi + newHi), half, uv(1, 1)});
            v.push_back({point(next, lo + newLo), half, uv(1, 0)});
            for (int k : {0, 1, 2, 0, 2, 3})
                idx.push_back(b + k);
            slantLo = newLo;
            slantHi = newHi;
            at = next;
        }
        soft.clear(0);
        soft.draw(1, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                  BlendMode::Alpha);
        std::fill(reference.begin(), reference.end(), 0u);
        const RasterLayer layer{reference.data(), kW, kW, kH, 0, 0};
        for (std::size_t k = 0; k < idx.size(); k += 3) {
            RasterVertex r[3];
            for (int j = 0; j < 3; ++j) {
                const DeviceVertex& d = v[static_cast<std::size_t>(idx[k + static_cast<std::size_t>(j)])];
                r[j] = {d.position.x, kH - d.position.y, 0x80FFFFFFu, 0, 0};
            }
            SoftRaster::triangle(layer, {}, r[0], r[1], r[2], RasterBlend::Blend);
        }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t want = reference[static_cast<std::size_t>(y * kW + x)];
                const std::uint32_t got = soft.screen().row(y)[x];
                covered += want != 0;
                if ((want >> 24) != (got >> 24) && ++wrong <= 5)
                    ADD_FAILURE() << "case " << it << " at " << x << "," << y << ": alpha " << (got >> 24)
                                  << ", its triangles give " << (want >> 24);
            }
    }
    EXPECT_GT(covered, 100000);
    EXPECT_EQ(wrong, 0);
}

// Particles, strips and tinted quads composed by the device on the CPU against SDL drawing the same
// triangles itself: the same picture but for blend rounding and the rims of turned quads.
TEST(SoftwareDevice, CpuPathDrawsWhatSdlDraws)
{
    const int W = 200, H = 160, TW = 64, TH = 48;
    Canvas sdl(W, H), ours(W, H);
    ASSERT_NE(sdl.renderer, nullptr);
    ASSERT_NE(ours.renderer, nullptr);
    // The device draws through the renderer that the canvas owns. It is declared after the canvas,
    // so it is destroyed before that renderer.
    SdlRenderDevice device(ours.renderer, W, H);
    ASSERT_TRUE(device.drawsOnCpu());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(TW * TH * 4));
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * TW + x) * 4)];
            // The distance from the centre is scaled so that 1 touches the sides. Alpha falls as 1
            // - d * d: about 191 at d = 0.5, and 0 from d = 1 on, giving a soft round blob whose
            // corners are clear.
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
    // A texture in SDL samples the nearest texel unless told otherwise, so smooth stretching has
    // to be asked for on the reference side.
    SDL_SetTextureScaleMode(sdlTex, SDL_ScaleModeLinear);
    TextureId ourTex = device.createTexture(TW, TH, rgba.data());
    ASSERT_NE(ourTex, kNoTexture);

    std::mt19937 rng(11);
    auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    // A pixel is close when no channel is off by more than 4 and far when one is off by more than
    // 16. Those between count in neither, and the per-kind arrays tell which sort of quad went
    // wrong.
    long total = 0, close = 0, far = 0, wrongByKind[3] = {0, 0, 0}, totalByKind[3] = {0, 0, 0};
    Image frame;
    for (int it = 0; it < 120; ++it) {
        const bool additive = it % 2 == 1;
        // Dividing by 2 first gives each kind both blend modes: frames 0 and 1 are upright, 2 and
        // 3 turned, 4 and 5 turned with corner colours. 120 frames make 20 such rounds.
        const int kind = it / 2 % 3; // upright quads, turned quads, turned quads with corner colours
        SDL_SetTextureBlendMode(sdlTex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        sdl.clear(40, 90, 160);
        // The hex colour is the same 40, 90, 160 the reference canvas was cleared to; a mismatch
        // would put every background pixel off.
        device.clear(Color::fromHex("#285aa0"));
        std::vector<DeviceVertex> dv;
        std::vector<int> idx;
        for (int q = 0, n = 1 + it % 7; q < n; ++q) {
            // Centres may lie up to 20 pixels outside the target, so partly hidden quads are drawn
            // too.
            float cx = rnd(-20, W + 20), cy = rnd(-20, H + 20), hw = rnd(1, 40), hh = rnd(1, 40);
            float rot = kind == 0 ? 0 : rnd(0, 6.28f), cr = std::cos(rot), sr = std::sin(rot);
            Color c{rnd(0, 1), rnd(0, 1), rnd(0, 1), rnd(0, 1)};
            // Only the third corner takes this second colour, so for kind 2 the tint varies across
            // the quad and cannot be treated as one flat colour.
            Color c2 = kind == 2 ? Color{rnd(0, 1), rnd(0, 1), rnd(0, 1), rnd(0, 1)} : c;
            auto at = [&](float x, float y) { return Vec2{cx + x * cr - y * sr, cy + x * sr + y * cr}; };
            int b = static_cast<int>(dv.size());
            // Corners go bottom-left, top-left, top-right, bottom-right with y upwards. Picture
            // rows start at the top, so the bottom corners carry v = 1.
            dv.push_back({at(-hw, -hh), c, {0, 1}});
            dv.push_back({at(-hw, hh), c, {0, 0}});
            dv.push_back({at(hw, hh), c2, {1, 0}});
            dv.push_back({at(hw, -hh), c, {1, 1}});
            // Both diagonals: SDL stretches the one from top-left to bottom-right as a rectangle.
            const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {1, 2, 3, 1, 3, 0}};
            // Quads alternate between the two splits; adding b shifts the corner numbers to this
            // quad's own four vertices.
            for (int k : order[q % 2])
                idx.push_back(b + k);
        }
        std::vector<SDL_Vertex> sv;
        for (const DeviceVertex& v : dv) {
            // Rounds to the nearest byte after clamping, so 0.5 becomes 128.
            auto byte = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
            // The device counts y from the bottom and SDL from the top, so y is mirrored: 150 in a
            // height of 160 becomes row 10.
            sv.push_back({{v.position.x, H - v.position.y},
                          {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                          {v.uv.x, v.uv.y}});
        }
        SDL_RenderGeometry(sdl.renderer, sdlTex, sv.data(), static_cast<int>(sv.size()), idx.data(),
                           static_cast<int>(idx.size()));
        device.drawGeometry(ourTex, dv.data(), static_cast<int>(dv.size()), idx.data(),
                            static_cast<int>(idx.size()), additive ? BlendMode::Additive : BlendMode::Alpha);
        ASSERT_TRUE(device.readPixels(frame));
        ASSERT_EQ(frame.width, W);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::uint8_t* p = frame.pixel(x, y);
                // Image stores bytes as red, green, blue, alpha, and they are packed here into the
                // canvas's ARGB order so channelDelta compares like with like.
                const Uint32 mine = static_cast<Uint32>(p[3]) << 24 | static_cast<Uint32>(p[0]) << 16 |
                                    static_cast<Uint32>(p[1]) << 8 | p[2];
                int d = channelDelta(sdl.at(x, y), mine);
                ++total;
                close += d <= 4;
                far += d > 16;
                wrongByKind[kind] += d > 16;
                ++totalByKind[kind];
            }
    }
    // The compositor leaves SDL's exact rules where they cost most: turned quads are filled by pixel
    // centres from their true corners (SDL truncates the corners first), so their rims may differ.
    EXPECT_GT(static_cast<double>(close) / static_cast<double>(total), 0.97);
    // 120 frames of 200 by 160 are 3,840,000 pixels, so the limit still allows fewer than 38,400
    // far ones. Background counts towards the total, which is why upright quads get a check of
    // their own.
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(total), 0.01);
    // Upright quads split along either diagonal are stretched as one rectangle (SDL stretches only
    // one split and fills the other as triangles): bilinear where SDL took the nearest texel.
    EXPECT_LT(static_cast<double>(wrongByKind[0]) / static_cast<double>(totalByKind[0]), 0.01) << "upright";
    SDL_DestroyTexture(sdlTex);
}

// Rows of a picture given up read as transparent (their memory goes back), a part of a row is left as
// it is, and a screen composed into the caller's memory keeps no second buffer of its own.
TEST(SoftCompositor, DiscardedRowsAndBorrowedScreenHoldNoMemory)
{
    SoftCompositor soft(64, 32);
    SoftImage* page = soft.create(7, 1024, 64);
    ASSERT_NE(page, nullptr);
    std::vector<std::uint8_t> opaque(1024u * 64u * 4u, 255);
    ASSERT_TRUE(SoftCompositor::upload(*page, 0, 0, 1024, 64, opaque.data(), 0));
    soft.discard(7, 0, 8, 1024, 16);
    soft.discard(7, 10, 40, 100, 4); // not whole rows: kept
    EXPECT_EQ(page->row(7)[5], 0xFFFFFFFFu);
    EXPECT_EQ(page->row(8)[0], 0u);
    EXPECT_EQ(page->row(23)[1023], 0u);
    EXPECT_EQ(page->row(24)[0], 0xFFFFFFFFu);
    EXPECT_EQ(page->row(40)[20], 0xFFFFFFFFu);

    soft.clear(0xFF102030u);
    std::vector<std::uint32_t> borrowed(64u * 32u, 0);
    soft.useScreenMemory(borrowed.data());
    EXPECT_TRUE(soft.screen().pixels.empty());
    EXPECT_EQ(borrowed[100], 0xFF102030u);
    soft.clear(0xFF405060u);
    soft.useScreenMemory(nullptr);
    EXPECT_EQ(soft.screen().pixels.size(), 64u * 32u);
    EXPECT_EQ(soft.screen().data()[100], 0xFF405060u);
}

// A line of text turned into one a little wider or narrower keeps its texture: the image takes the
// new size in place while its pixels have room (a quarter more than a small image needs), cleared
// and as a new version, so pictures made of its old pixels are made again.
TEST(SoftCompositor, ASmallImageTakesANearSizeInPlace)
{
    SoftCompositor soft(64, 32);
    SoftImage* line = soft.create(3, 80, 20);
    ASSERT_NE(line, nullptr);
    std::vector<std::uint8_t> opaque(100u * 20u * 4u, 255);
    ASSERT_TRUE(SoftCompositor::upload(*line, 0, 0, 80, 20, opaque.data(), 0));
    const std::uint32_t version = line->version;
    ASSERT_TRUE(soft.resize(3, 100, 20));
    EXPECT_EQ(soft.find(3), line);
    EXPECT_EQ(line->width, 100);
    EXPECT_GT(line->version, version);
    EXPECT_EQ(line->row(19)[79], 0u) << "cleared";
    EXPECT_TRUE(soft.resize(3, 60, 20));
    EXPECT_FALSE(soft.resize(3, 120, 20)) << "past its room";
    EXPECT_FALSE(soft.resize(9, 10, 10)) << "no such image";
    EXPECT_EQ(line->width, 60);
}

// A stretched rectangle drawn the same way frame after frame is filtered once and copied from then on:
// in every blend mode, tinted or not, the pixels are those the stretch gives; a texture that changes
// is filtered afresh.
TEST(SoftCompositor, AStretchDrawnAgainIsCopiedWithTheSamePixels)
{
    constexpr int kW = 300, kH = 200, kTexW = 40, kTexH = 30;
    auto texels = [](int seed) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTexW * kTexH * 4));
        for (int i = 0; i < kTexW * kTexH; ++i) {
            rgba[static_cast<std::size_t>(i * 4)] = static_cast<std::uint8_t>(i * 7 + seed);
            rgba[static_cast<std::size_t>(i * 4 + 1)] = static_cast<std::uint8_t>(i * 13);
            rgba[static_cast<std::size_t>(i * 4 + 2)] = static_cast<std::uint8_t>(255 - i);
            rgba[static_cast<std::size_t>(i * 4 + 3)] =
                static_cast<std::uint8_t>(i % 5 == 0 ? 0 : i * 3 + seed);
        }
        return rgba;
    };
    const float x0 = 10.3f, y0 = 20.7f, x1 = 270.2f, y1 = 180.9f;
    const Color tints[] = {Color::white(), Color{1, 0.5f, 0.25f, 0.8f}};
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::None})
        for (const Color& tint : tints) {
            SCOPED_TRACE(static_cast<int>(blend));
            SoftCompositor soft(kW, kH);
            SoftImage* tex = soft.create(1, kTexW, kTexH);
            ASSERT_NE(tex, nullptr);
            std::vector<std::uint8_t> pixels = texels(0);
            SoftCompositor::upload(*tex, 0, 0, kTexW, kTexH, pixels.data(), 0);
            const DeviceVertex quad[4] = {{{x0, y0}, tint, {0, 1}},
                                          {{x0, y1}, tint, {0, 0}},
                                          {{x1, y1}, tint, {1, 0}},
                                          {{x1, y0}, tint, {1, 1}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            auto drawFrame = [&] {
                std::uint32_t* screen = soft.screen().data();
                for (int i = 0; i < kW * kH; ++i)
                    screen[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xFFFFFFu);
                soft.draw(1, quad, 4, indices, 6, blend);
                soft.endFrame();
                return std::vector<std::uint32_t>(screen, screen + kW * kH);
            };
            const std::vector<std::uint32_t> direct = drawFrame();
            EXPECT_EQ(soft.stretchedCount(), 0);
            EXPECT_EQ(drawFrame(), direct);
            EXPECT_EQ(soft.stretchedCount(), 1);
            EXPECT_EQ(drawFrame(), direct);

            pixels = texels(90);
            SoftCompositor::upload(*tex, 0, 0, kTexW, kTexH, pixels.data(), 0);
            const std::vector<std::uint32_t> changed = drawFrame();
            EXPECT_NE(changed, direct);
            EXPECT_EQ(drawFrame(), changed);
            EXPECT_EQ(drawFrame(), changed);
            EXPECT_EQ(soft.stretchedCount(), 1);
            for (int i = 0; i < 70; ++i)
                soft.endFrame();
            EXPECT_EQ(soft.stretchedCount(), 0); // not drawn for a while: let go
        }
}

// Bars that grow frame by frame are never kept, and do not keep a panel shown after them from being kept.
TEST(SoftCompositor, AGrowingStretchIsNotKeptNorCrowdsOutASteadyOne)
{
    SoftCompositor soft(400, 100);
    SoftImage* tex = soft.create(1, 16, 8);
    ASSERT_NE(tex, nullptr);
    std::vector<std::uint8_t> opaque(16u * 8u * 4u, 200);
    SoftCompositor::upload(*tex, 0, 0, 16, 8, opaque.data(), 0);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto rect = [&](float w, float h) {
        const DeviceVertex quad[4] = {{{0, 0}, Color::white(), {0, 1}},
                                      {{0, h}, Color::white(), {0, 0}},
                                      {{w, h}, Color::white(), {1, 0}},
                                      {{w, 0}, Color::white(), {1, 1}}};
        soft.draw(1, quad, 4, indices, 6, BlendMode::Alpha);
    };
    for (int f = 0; f < 100; ++f) {
        for (int bar = 0; bar < 3; ++bar)
            rect(static_cast<float>(100 + 3 * f), static_cast<float>(40 + 20 * bar));
        soft.endFrame();
    }
    EXPECT_EQ(soft.stretchedCount(), 0);
    for (int f = 0; f < 2; ++f) {
        rect(390, 90);
        soft.endFrame();
    }
    EXPECT_EQ(soft.stretchedCount(), 1);
    EXPECT_EQ(soft.stretchedPixels(), 390u * 90u);
}

// Every blend mode, tinted or not, onto a target with its own alpha: the composed pixels follow the
// modes' formulas (within rounding) in the wide loops, the narrow ones and the row ends alike.
TEST(SoftwareDevice, BlendModesFollowTheirFormulas)
{
    const int W = 64, H = 48, TW = 37, TH = 23, X = 5, Y = 10; // the picture's bottom-left corner
    Canvas canvas(W, H);
    ASSERT_NE(canvas.renderer, nullptr);
    SdlRenderDevice device(canvas.renderer, W, H);
    ASSERT_TRUE(device.drawsOnCpu());
    std::mt19937 rng(7);
    auto picture = [&](int w, int h) {
        Image img;
        img.resize(w, h);
        for (std::size_t k = 0; k < img.rgba.size(); ++k)
            img.rgba[k] = static_cast<std::uint8_t>(rng() & 255);
        // Steps through the alpha bytes only. About a quarter become 0, a quarter 255, and the
        // rest keep their random value, so shortcuts for clear and opaque pixels are exercised
        // beside real blending.
        for (std::size_t k = 3; k < img.rgba.size(); k += 4) {
            const unsigned kind = rng() % 4; // runs of clear and opaque pixels too
            img.rgba[k] = kind == 0 ? 0 : kind == 1 ? 255 : img.rgba[k];
        }
        return img;
    };
    const Image back = picture(W, H), front = picture(TW, TH);
    const TextureId backTex = device.createTexture(W, H, back.rgba.data());
    const TextureId frontTex = device.createTexture(TW, TH, front.rgba.data());
    // Fills v with an upright rectangle whose bottom-left corner is (x, y). Drawn at its own size,
    // one texel lands on one pixel, so the expected value needs no filtering.
    auto quad = [](float x, float y, float w, float h, Color c, std::vector<DeviceVertex>& v) {
        v = {{{x, y}, c, {0, 1}},
             {{x, y + h}, c, {0, 0}},
             {{x + w, y + h}, c, {1, 0}},
             {{x + w, y}, c, {1, 1}}};
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // White leaves the picture as it is. The other tint becomes 204, 102, 255 and 153 in bytes, so
    // each channel is scaled by its own factor or, for blue, left alone.
    const Color tints[2] = {Color::white(), Color{0.8f, 0.4f, 1.0f, 0.6f}};
    const BlendMode modes[4] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::None};
    std::vector<DeviceVertex> v;
    Image out;
    for (const Color& tint : tints)
        for (BlendMode mode : modes) {
            // Drawing the backdrop with None replaces colour and alpha alike, so each mode starts
            // from the same pixels whatever the one before left behind.
            quad(0, 0, W, H, Color::white(), v);
            device.drawGeometry(backTex, v.data(), 4, kQuad, 6, BlendMode::None);
            quad(X, Y, TW, TH, tint, v);
            device.drawGeometry(frontTex, v.data(), 4, kQuad, 6, mode);
            ASSERT_TRUE(device.readPixels(out));
            const int tc[4] = {static_cast<int>(tint.r * 255 + 0.5f), static_cast<int>(tint.g * 255 + 0.5f),
                               static_cast<int>(tint.b * 255 + 0.5f), static_cast<int>(tint.a * 255 + 0.5f)};
            int worst = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const std::uint8_t* d = back.pixel(x, y);
                    // Y counts from the bottom but image rows from the top: the picture's first
                    // row is 48 - 10 - 23 = 15. Outside it the expected pixel is the backdrop,
                    // untouched.
                    const int fx = x - X, fy = y - (H - Y - TH);
                    int want[4] = {d[0], d[1], d[2], d[3]};
                    if (fx >= 0 && fy >= 0 && fx < TW && fy < TH) {
                        const std::uint8_t* f = front.pixel(fx, fy);
                        int sc[4];
                        // The tint is applied first, alpha included, and the blend then uses the
                        // tinted alpha: a channel of 200 under a tint of 204 gives 160.
                        for (int c = 0; c < 4; ++c)
                            sc[c] = f[c] * tc[c] / 255;
                        const int a = sc[3];
                        for (int c = 0; c < 3; ++c) {
                            // Adding 127 before dividing by 255 rounds to nearest. Source 160 with
                            // alpha 153 over 100 gives (24480 + 10200 + 127) / 255 = 136.
                            if (mode == BlendMode::Alpha)
                                want[c] = (sc[c] * a + d[c] * (255 - a) + 127) / 255;
                            else if (mode == BlendMode::Additive)
                                want[c] = std::min(255, d[c] + (sc[c] * a + 127) / 255);
                            else if (mode == BlendMode::Multiply)
                                want[c] = std::min(255, (sc[c] * d[c] + d[c] * (255 - a)) / 255);
                            else
                                want[c] = sc[c];
                        }
                        // Additive and Multiply have no case here because they must leave the
                        // target's alpha at d[3], which want already holds.
                        if (mode == BlendMode::Alpha)
                            want[3] = (255 * a + d[3] * (255 - a) + 127) / 255;
                        else if (mode == BlendMode::None)
                            want[3] = a;
                    }
                    for (int c = 0; c < 4; ++c)
                        worst = std::max(worst, std::abs(out.pixel(x, y)[c] - want[c]));
                }
            // One level of slack covers different rounding in the device's loops; worst is the
            // largest error over all four channels of the whole frame.
            EXPECT_LE(worst, 1) << "mode " << static_cast<int>(mode) << " tint alpha " << tint.a;
        }
}

// Draws whole scenes through the full chain: the scene's components go to RenderSystem, which
// draws on the device, which draws on the canvas, and capture reads the result back. The 540 by
// 960 target and the camera give round numbers, so the tests can work out pixel positions by hand.
class SoftwareSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = std::make_unique<Canvas>(540, 960);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a renderer.
        ASSERT_NE(canvas->renderer, nullptr);
        device = std::make_unique<SdlRenderDevice>(canvas->renderer, 540, 960);
        render = std::make_unique<RenderSystem>(device.get());
        Camera::setFallbackScreenSize({540, 960});
        GameObject& camObj = scene.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        Camera& cam = camObj.addComponent<Camera>();
        // The size is half the visible height: 960 / (2 * 4.8) = 100. World (0, 0) falls on pixel
        // (270, 480).
        cam.setOrthographicSize(4.8f); // 100 pixels per world unit
        cam.setBackgroundColor(Color::black());
    }
    void TearDown() override
    {
        // Taken down from user to used: the render system holds the device's pointer, and the
        // device holds the canvas's renderer. Resetting in another order would leave one of them
        // with a dangling pointer.
        scene.clear();
        render.reset();
        device.reset();
        canvas.reset();
    }
    // Renders the scene and returns the fixture's shared image. The next call overwrites it, so a
    // test that compares two frames must copy the earlier one into an Image of its own.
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
                // Bands are 8 texels wide, an eighth of the picture. Red and blue are both at
                // least 20, so no texel can be mistaken for the black background.
                bool band = x / 8 % 2 == 0;
                p[0] = band ? 240 : 20;
                p[1] = static_cast<std::uint8_t>(y * 8);
                p[2] = band ? 30 : 220;
                p[3] = 255;
            }
        return render->sprites().addImage("stripes", img);
    }
    // Counts the pixels where some colour channel differs by more than the threshold; alpha is
    // ignored. Both images must have the same size, because b is read at a's coordinates.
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
    // The offset below pushes u past 1 on part of the sphere, so the picture has to repeat around
    // it.
    mesh.setWrapU(true);
    mesh.setUvOffset({0.3f, 0});
    // This is a copy, since the later frames reuse the buffer that frame() refers to.
    Image image1 = frame();
    // Corner colours on the mesh send it down the triangle path: the reference picture.
    mesh.mesh().colors.assign(mesh.mesh().positions.size(), Color::white());
    Image triangles = frame();
    // Radius 0.5 is 50 pixels, so the disc covers about 7853 and a twentieth is 392. The squash
    // hardly changes that, as 0.9 * 1.1 = 0.99.
    const int disc = static_cast<int>(kPi * 50 * 50);
    EXPECT_LT(differing(image1, triangles, 64), disc / 20);
    // The same outline, give or take a pixel round the rim.
    int outline = 0;
    // Counts pixels that belong to the marble in one picture and to the background in the other.
    // Red and blue both at zero means background, which the stripe colours rule out for the
    // marble. The limit is the rim's length, about 314 pixels.
    for (int y = 0; y < image1.height; ++y)
        for (int x = 0; x < image1.width; ++x)
            outline += (image1.pixel(x, y)[2] == 0 && image1.pixel(x, y)[0] == 0) !=
                       (triangles.pixel(x, y)[2] == 0 && triangles.pixel(x, y)[0] == 0);
    EXPECT_LT(outline, static_cast<int>(2 * kPi * 50));
    // Without corner colours the marble returns to the path that image1 was taken with, so the
    // next comparisons show only the effect of rolling.
    mesh.mesh().colors.clear();
    // Rolling shows: another turn, another picture; a whole turn later, the same one.
    mesh.setUvOffset({0.45f, 0});
    // A shift of 0.15 is more than one band of 0.125, so many stripes change colour; at least a
    // tenth of the disc must differ.
    EXPECT_GT(differing(frame(), image1, 64), disc / 10);
    // 1.3 is 0.3 plus one whole turn. The strict threshold of 2 asks for practically the same
    // picture, so the offset must wrap without drifting.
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
            // Red changes along the rail and blue across it, so a tile that is shifted, stretched
            // or turned in the cached picture would differ from the direct drawing.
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
    // Three frames are needed: the first is the reference, the second lets the cache fill, and
    // this one shows the result of using it.
    Image cached = frame();
    EXPECT_LT(differing(direct, cached, 2), 20);

    // Moved: the old picture must not stay.
    line.setPositions({{-2, 1, 0}, {0, 2.5f, 0}, {2, 1.5f, 0}});
    Image moved = frame();
    // The rail is about 4.7 units long and 0.5 wide, some 23,700 pixels, and moving it up by 2
    // units leaves no overlap. Had the old picture stayed, almost nothing would differ.
    EXPECT_GT(differing(moved, cached, 64), 5000);
    // The new position has to be seen a second time before it is cached; the frame after it is
    // then compared with the direct drawing.
    frame();
    EXPECT_LT(differing(frame(), moved, 2), 20);
}

// Left half red, right half blue: which way a picture is turned shows.
Image halves()
{
    Image img;
    img.resize(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            p[0] = x < 20 ? 255 : 0;
            p[2] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    return img;
}

// Bounds of what is lit (rows from the top) and the colour at a pixel.
struct Lit
{
    // The limits start inverted, so the first lit pixel sets all four. If nothing is lit, x1 - x0
    // + 1 comes out hugely negative and the size checks fail instead of passing by chance.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    explicit Lit(const Image& img)
    {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y)[0] > 128 || img.pixel(x, y)[2] > 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
    }
};

// The wide gap between 200 and 50 means a pixel blended from both halves counts as neither red nor
// blue, so only points well inside a half should be tested.
bool red(const Image& img, int x, int y)
{
    return img.pixel(x, y)[0] > 200 && img.pixel(x, y)[2] < 50;
}

bool blue(const Image& img, int x, int y)
{
    return img.pixel(x, y)[2] > 200 && img.pixel(x, y)[0] < 50;
}

TEST_F(SoftwareSceneTest, SpriteTurnedByAQuarterIsDrawnTurned)
{
    SpriteMeta meta;
    meta.pixelsPerUnit = 100; // a texel a pixel
    ASSERT_NE(render->sprites().addImage("halves", halves(), meta), nullptr);
    GameObject& go = scene.create("Turned");
    go.transform().setPosition({0.5f, 0.5f, 0}); // pixel (320, 430) from the top-left
    go.addComponent<SpriteRenderer>("halves");
    // Counter-clockwise: the right half (blue) turns up for 90, down for -90 and 270.
    const struct
    {
        float degrees;
        bool blueOnTop;
    } cases[] = {{90, true}, {-90, false}, {270, false}, {450, true}};
    for (const auto& c : cases) {
        go.transform().setLocalRotation(Quat::euler({0, 0, c.degrees}));
        const Image& img = frame();
        Lit lit(img);
        // The 40 by 20 picture must have swapped its extents. One pixel of slack allows for how
        // its edges fall on the pixel grid.
        EXPECT_NEAR(lit.x1 - lit.x0 + 1, 20, 1) << c.degrees << " degrees: the picture is 20 wide";
        EXPECT_NEAR(lit.y1 - lit.y0 + 1, 40, 1) << c.degrees << " degrees: and 40 tall";
        // The centre is at row 430 and each half is 20 rows tall after the turn, so rows 420 and
        // 440 lie in the middle of the upper and lower half. Looking for both colours at both
        // points catches a half turn the wrong way.
        EXPECT_EQ(blue(img, 320, 420), c.blueOnTop) << c.degrees;
        EXPECT_EQ(red(img, 320, 440), c.blueOnTop) << c.degrees;
        EXPECT_EQ(red(img, 320, 420), !c.blueOnTop) << c.degrees;
        EXPECT_EQ(blue(img, 320, 440), !c.blueOnTop) << c.degrees;
    }
    // Anywhere, at any size, mirrored or not: always turned (its extents swap).
    auto& sprite = *go.getComponent<SpriteRenderer>();
    std::mt19937 rng(3);
    auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int it = 0; it < 60; ++it) {
        // Two cases in three use one scale for both axes, the third an independent one, so uniform
        // and stretched sprites both occur.
        const float sx = rnd(0.3f, 3), sy = it % 3 == 0 ? rnd(0.3f, 3) : sx;
        // At scale 3 the turned sprite is 60 by 120 pixels. Its centre stays within 200 pixels of
        // the middle across and 300 down, so it cannot leave the 540 by 960 frame and shorten the
        // measured bounds.
        go.transform().setPosition({rnd(-2, 2), rnd(-3, 3), 0});
        go.transform().setLocalScale({sx, sy, 1});
        go.transform().setLocalRotation(Quat::euler({0, 0, it % 2 == 0 ? 90.0f : -90.0f}));
        // Mirroring swaps the colours but not the outline, so this loop measures only the bounds.
        sprite.setFlipX(it % 5 == 0);
        Lit lit(frame());
        // Scale acts before the turn, so the sprite's own height, 20 * sy, ends up across the
        // screen and its width, 40 * sx, up and down: sx = 2 and sy = 1 give 20 by 80.
        EXPECT_NEAR(lit.x1 - lit.x0 + 1, 20 * sy, 2) << "case " << it;
        EXPECT_NEAR(lit.y1 - lit.y0 + 1, 40 * sx, 2) << "case " << it;
    }
}

TEST_F(SoftwareSceneTest, QuadsTurnedByAQuarterAmongOthersAreDrawnTurned)
{
    // As a particle system lays its quads: one upright, one turned by cos/sin of 90 degrees.
    const Image img = halves();
    TextureId tex = device->createTexture(img.width, img.height, img.rgba.data());
    ASSERT_NE(tex, kNoTexture);
    std::vector<DeviceVertex> v;
    std::vector<int> idx;
    auto quad = [&](Vec2 centre, float degrees) {
        // In floating point the cosine of 90 degrees comes out tiny but not exactly zero, so the
        // corners are not perfectly aligned with the axes, and the device has to draw the quad
        // turned all the same.
        const float cr = std::cos(degrees * kDeg2Rad), sr = std::sin(degrees * kDeg2Rad);
        auto corner = [&](float x, float y) {
            return Vec2{centre.x + x * cr - y * sr, centre.y + x * sr + y * cr};
        };
        // Taken before the corners are added, this is the index of the quad's first vertex, so
        // both quads can share one vertex list and go out in a single draw call.
        const int b = static_cast<int>(v.size());
        v.push_back({corner(-20, -10), Color::white(), {0, 1}});
        v.push_back({corner(-20, 10), Color::white(), {0, 0}});
        v.push_back({corner(20, 10), Color::white(), {1, 0}});
        v.push_back({corner(20, -10), Color::white(), {1, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            idx.push_back(b + k);
    };
    // Row 160 from the top, as 960 - 800. It shares the call with the turned quad, so handling one
    // must not change how the other is drawn.
    quad({100, 800}, 0);
    quad({300.5f, 500.5f}, 90); // pixel (300, 459) from the top-left
    ASSERT_TRUE(device->setRenderTarget(kNoTexture));
    device->clear(Color::black());
    device->drawGeometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    Image out;
    ASSERT_TRUE(device->readPixels(out));
    EXPECT_TRUE(red(out, 90, 160) && blue(out, 110, 160)) << "the upright one stays";
    int lit = 0;
    // This 60 by 60 window around the turned quad is large enough to hold it in either position,
    // and far enough from the upright one to count only its own pixels.
    for (int y = 430; y < 490; ++y)
        for (int x = 270; x < 330; ++x)
            lit += out.pixel(x, y)[0] > 128 || out.pixel(x, y)[2] > 128;
    // The area is 20 * 40 = 800 whichever way it lies; the slack covers the rim. The colour checks
    // below decide the direction.
    EXPECT_NEAR(lit, 800, 45);
    for (int x = 290; x < 310; ++x) {
        // Twelve rows from the centre is inside a half of 20 rows but beyond the 10 that an
        // unturned quad would reach, so both the turn and its direction are tested.
        EXPECT_TRUE(blue(out, x, 459 - 12)) << x; // the right half turned up
        EXPECT_TRUE(red(out, x, 459 + 12)) << x;
    }
    // Column 280 is 20 left of the centre, where an unturned quad's edge would be, while the
    // turned one reaches only 10 to each side.
    EXPECT_FALSE(red(out, 280, 459) || blue(out, 280, 459)) << "nothing beside it";
    device->destroyTexture(tex);
}

// A rail seen while the camera zooms: at no scale may the ground show through between its pieces,
// whether a piece is drawn as a rectangle, a parallelogram or triangles, directly or from the
// picture kept of the strip.
TEST_F(SoftwareSceneTest, RailPiecesMeetAtEveryScale)
{
    Image tile;
    tile.resize(40, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = tile.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(120 + x * 3);
            p[1] = static_cast<std::uint8_t>(60 + y * 4);
            p[2] = 30;
            p[3] = 255;
        }
    ASSERT_NE(render->sprites().addImage("planks", tile), nullptr);
    // Straight runs up, down, across and aslant, joined by a half circle, with points as dense as a
    // level's rail.
    std::vector<std::vector<Vec3>> rails(3);
    // The arms wander by a hair, as a level's rail does: strips of pieces almost upright, some
    // parallelograms, some not.
    for (float y = 3.2f; y > -1.0f; y -= 0.1f)
        rails[0].push_back({-1.4f + 0.003f * std::sin(y * 3.9f), y, 0});
    for (int k = 0; k <= 24; ++k) {
        const float a = kPi + kPi * static_cast<float>(k) / 24.0f;
        rails[0].push_back({1.4f * std::cos(a), -1.0f + 1.4f * std::sin(a), 0});
    }
    for (float y = -0.8f; y < 2.6f; y += 0.1f)
        rails[0].push_back({1.4f + 0.004f * std::sin(y * 5.1f), y, 0});
    for (int k = 0; k <= 12; ++k) {
        const float a = kPi - kPi * static_cast<float>(k) / 12.0f;
        rails[0].push_back({1.9f + 0.5f * std::cos(a), 2.6f + 0.5f * std::sin(a), 0});
    }
    for (float y = 2.4f; y > 0.0f; y -= 0.29f)
        rails[0].push_back({2.4f, y, 0});
    for (float x = -2.2f; x < 2.2f; x += 0.27f)
        rails[1].push_back({x, -3.4f, 0});
    for (float t = 0; t < 1; t += 0.13f)
        rails[2].push_back({-0.6f + 1.2f * t, 1.9f - 2.6f * t, 0});
    const float width = 0.42f;
    for (const auto& points : rails) {
        GameObject& go = scene.create("Rail");
        auto& line = go.addComponent<LineRenderer>();
        line.setPositions(points);
        line.setWidth(width);
        line.setSprite("planks");
        line.setTextureMode(LineTextureMode::Tile);
        line.setTileLength(0.29f);
    }
    Camera* cam = scene.find("Camera")->getComponent<Camera>();
    cam->setBackgroundColor(Color{0, 1, 0, 1}); // the grass
    // Pixels whose centres lie well inside the band (the open ends aside).
    std::vector<std::uint8_t> inside;
    auto markInside = [&](Vec2 at, float ppu, int w, int h) {
        inside.assign(static_cast<std::size_t>(w * h), 0);
        const float reach = width * 0.5f - 1.5f / ppu;
        for (const auto& points : rails)
            for (std::size_t i = 1; i < points.size(); ++i) {
                const Vec2 a = points[i - 1].xy(), d = points[i].xy() - a;
                const float x0 = std::min(a.x, a.x + d.x) - reach, x1 = std::max(a.x, a.x + d.x) + reach;
                const float y0 = std::min(a.y, a.y + d.y) - reach, y1 = std::max(a.y, a.y + d.y) + reach;
                const int px0 = std::max(0, static_cast<int>((x0 - at.x) * ppu + 270));
                const int px1 = std::min(w - 1, static_cast<int>((x1 - at.x) * ppu + 270) + 1);
                const int py0 = std::max(0, static_cast<int>(480 - (y1 - at.y) * ppu));
                const int py1 = std::min(h - 1, static_cast<int>(480 - (y0 - at.y) * ppu) + 1);
                for (int py = py0; py <= py1; ++py)
                    for (int px = px0; px <= px1; ++px) {
                        const Vec2 p{at.x + (static_cast<float>(px) + 0.5f - 270) / ppu - a.x,
                                     at.y + (480 - static_cast<float>(py) - 0.5f) / ppu - a.y};
                        // Beside the piece, not round its ends (the outside of a bend is left out).
                        const float t = Vec2::dot(p, d) / d.sqrLength();
                        const float end = 1.5f / ppu / d.length();
                        if (t < (i == 1 ? end : 0) || t > (i + 1 == points.size() ? 1 - end : 1))
                            continue;
                        if ((p - d * t).length() < reach)
                            inside[static_cast<std::size_t>(py * w + px)] = 1;
                    }
            }
    };
    int holes = 0, checked = 0, kept = 0;
    for (int step = 0; step < 24; ++step) {
        // The level-start zoom: the orthographic size eases from far out towards the board.
        const float size = 6.3f - 1.5f * (1 - std::pow(0.9f, static_cast<float>(step)));
        cam->setOrthographicSize(size);
        cam->transform().setPosition(
            {0.013f * static_cast<float>(step), -0.007f * static_cast<float>(step), -10});
        const float ppu = 480.0f / size;
        markInside(cam->transform().position().xy(), ppu, 540, 960);
        // As the window shows it (the strip drawn piece by piece), then from the picture kept of it
        // once it has stood still (as a screenshot shows it): the same picture, so the planks do not
        // jump when the camera comes to rest.
        Image shown;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0) {
                render->render(scene);
                ASSERT_TRUE(device->readPixels(shown));
            } else {
                kept += differing(shown, frame(), 2);
            }
            const Image& img = pass == 0 ? shown : image;
            for (int py = 0; py < img.height; ++py)
                for (int px = 0; px < img.width; ++px) {
                    if (inside[static_cast<std::size_t>(py * img.width + px)] == 0)
                        continue;
                    ++checked;
                    const std::uint8_t* p = img.pixel(px, py);
                    if (p[1] == 255 && p[0] == 0 && p[2] == 0 && ++holes <= 5)
                        ADD_FAILURE()
                            << "ground at " << px << "," << py << " size " << size << " pass " << pass;
                }
        }
    }
    EXPECT_GT(checked, 100000);
    EXPECT_EQ(holes, 0);
    // Give or take a texel a rounding picks on either side (the picture samples the sprite where it
    // lies on its page), not whole pieces sampled another way.
    EXPECT_LT(kept * 20, checked) << kept << " pixels the kept picture changes";
}

} // namespace
