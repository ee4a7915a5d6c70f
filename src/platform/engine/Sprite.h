#pragma once
// Sprites and the library that loads them. A sprite is a rectangle of an atlas page texture. Sprites
// are found by file stem under the sprite root ("ball_blue" -> .../ball_blue.svg or .png, searched
// recursively; "Balls/ball_blue" names a path below the root). SVGs are rasterised once per pixel
// size (their natural size is read from the file's header, never rasterised unless drawn at it) and
// packed into 1024x1024 pages, anything over half a page on a texture of its own size; nothing is
// rasterised while a cached size is drawn.
//
// A Sprite lives as long as its library (until clear()), so a pointer to one never dangles. Its pixels
// need not: a raster not drawn for a few seconds (one a zoom passed through, a screen that closed)
// gives its texture space back and is made again, the same, when next drawn. Whatever draws a sprite
// calls SpriteLibrary::ready() first in the frame it draws, and reads texture() and uv() after it.
#include "platform/engine/Math.h"
#include "platform/engine/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Borders of a nine-slice sprite, in pixels of the sprite's natural size.
struct SpriteBorder
{
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

constexpr float kDefaultPixelsPerUnit = 96;

// What the files do not say about a sprite; set before (or after) it loads.
struct SpriteMeta
{
    Vec2 pivot{0.5f, 0.5f}; // 0..1 of the sprite, (0,0) bottom-left
    // At the natural size. The art is drawn at 96 px a world unit: a 1080-wide screen shows the
    // board camera's 20 units of height at 1920 px.
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder border;
};

class Sprite
{
public:
    const std::string& name() const { return name_; }
    // Pixels of this raster.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size it was asked for (a raster may come out a pixel off when the file's proportions differ).
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    // The file's own size (an SVG's view size); world size and borders are measured at it.
    int naturalWidth() const { return naturalWidth_; }
    int naturalHeight() const { return naturalHeight_; }
    // Pixels of this raster per world unit: the meta's value scaled by width / naturalWidth, so every
    // raster of one sprite has the same world size.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 worldSize() const { return {naturalWidth_ / naturalPpu_, naturalHeight_ / naturalPpu_}; }
    Vec2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    // Where it lies on its texture: 0..1, (0,0) the texture's top-left. Valid after ready() this frame.
    Rect uv() const { return uv_; }
    // kEvictedTexture (which draws nothing) while its pixels are let go.
    TextureId texture() const { return texture_; }
    bool resident() const { return resident_; }
    bool isVector() const { return vector_; }
    bool isGrey() const { return grey_; }
    // Maps 0..1 across the sprite ((0,0) its bottom-left) to texture coordinates.
    Vec2 textureUV(Vec2 local) const { return {uv_.x + local.x * uv_.w, uv_.y + (1 - local.y) * uv_.h}; }

private:
    friend class SpriteLibrary;
    std::string name_;
    int width_ = 0, height_ = 0;
    int requestedWidth_ = 0, requestedHeight_ = 0;
    int naturalWidth_ = 0, naturalHeight_ = 0;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    float naturalPpu_ = kDefaultPixelsPerUnit;
    Vec2 pivot_{0.5f, 0.5f};
    SpriteBorder border_;
    Rect uv_{0, 0, 1, 1};
    TextureId texture_ = kNoTexture;
    bool vector_ = false;
    bool grey_ = false;
    const Sprite* greyVariant_ = nullptr;
    const Sprite* doubledVariant_ = nullptr;
    std::string path_; // the file it came from ("" for made ones)

    // How its pixels are made again once let go.
    enum class Recipe
    {
        Kept,    // made or wrapped pictures: never let go
        File,    // path_ at the requested size
        Grey,    // base_'s pixels in luminance
        Doubled, // base_'s pixels twice side by side
    };
    Recipe recipe_ = Recipe::Kept;
    const Sprite* base_ = nullptr;
    bool resident_ = true;
    bool packed_ = false;     // on an atlas page
    bool ownTexture_ = false; // on a texture of its own, which the library frees
    int shelf_ = -1, slotX_ = 0;
    std::uint64_t lastUsed_ = 0; // the library's frame it was last drawn in
    int remakes_ = 0;            // times its pixels were made again after being let go
};

// The texture id of a sprite whose pixels are let go: no device hands it out, so it draws nothing.
constexpr TextureId kEvictedTexture = 0xFFFFFFFFu;

// What drawing needs to know of a sprite before any raster of it exists.
struct SpriteInfo
{
    int naturalWidth = 0, naturalHeight = 0;
    bool vector = false;
    Vec2 worldSize{}; // at the meta's pixels per unit
};

class SpriteLibrary
{
public:
    static constexpr int kPageSize = 1024;
    // Sprites wider or taller than this (padding included) get a texture of their own.
    static constexpr int kLargestPacked = kPageSize / 2;

    explicit SpriteLibrary(RenderDevice* device);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Default: "<assets>/GameMain/Sprites". Changing it forgets what was found, not what was loaded.
    void setRoot(std::string folder);
    const std::string& root() const { return root_; }

    // At the natural size. nullptr when missing (logged once per name) or without a device.
    const Sprite* get(std::string_view name);
    // Rasterised at this pixel size (SVGs; other images are scaled), cached per size.
    const Sprite* get(std::string_view name, int pixelWidth, int pixelHeight);
    // Rasters made of a name so far.
    int sizeCount(std::string_view name) const;
    // The file's size and kind from its header (nothing rasterised); false when missing.
    bool describe(std::string_view name, SpriteInfo& out);
    // At natural size * scale, the size rounded to whole pixels.
    const Sprite* getScaled(std::string_view name, float scale);
    // The same picture in luminance, made once and cached.
    const Sprite* grey(const Sprite* sprite);
    // The picture twice side by side (one sprite, u 0..0.5 is the original), cached: lets a mesh
    // scroll a horizontally tiling texture without the device wrapping coordinates.
    const Sprite* doubledX(const Sprite* sprite);
    // True when a file for the name exists (nothing is loaded, nothing logged).
    bool exists(std::string_view name);
    // The file a name resolves to, "" when none.
    std::string pathOf(std::string_view name);

    void setMeta(const std::string& name, const SpriteMeta& meta);
    SpriteMeta meta(std::string_view name) const;

    // Sprites from pixels made in code (gradients, masks); replaces one of the same name.
    const Sprite* addImage(const std::string& name, const Image& image, const SpriteMeta& meta = {});
    // A sprite that shows a whole texture (render textures); not packed, the texture stays the caller's.
    const Sprite* wrapTexture(const std::string& name, TextureId texture, int width, int height,
                              const SpriteMeta& meta = {});
    // A small opaque white sprite for plain fills.
    const Sprite* white();

    // Makes sure the sprite's pixels are on its texture (made again if they were let go) and notes it
    // drawn this frame. Call before reading texture() or uv() to draw; false when it cannot be made
    // (then it draws nothing).
    bool ready(const Sprite& sprite);
    // Ends a frame: rasters not drawn for idleFrames() frames are let go. One that had to be made
    // again is one play keeps coming back to (an effect's particles): each remake makes the time it
    // may stay undrawn four times longer, up to 2^kLongestIdleDoubling times idleFrames(), so it is
    // not rasterised anew on every show.
    void endFrame();
    static constexpr int kIdleFrames = 240;
    static constexpr int kLongestIdleDoubling = 6;
    void setIdleFrames(int frames) { idleFrames_ = frames; }
    // While held nothing is let go (a level being played keeps what it draws: an effect shown
    // again a minute later is not rasterised anew); idle rasters go at the first sweep after. Taking
    // hold lets go at once what was not drawn in the last kHeldFromFrames frames (the sizes a zoom
    // passed through), so only what is in use and what comes after is kept.
    void setHeld(bool held);
    static constexpr int kHeldFromFrames = 30;
    bool held() const { return held_; }
    int idleFrames() const { return idleFrames_; }

    // Counters for tests: rasterisations done (remade ones included) and missing names reported.
    std::uint64_t rasterCount() const { return rasterCount_; }
    std::uint64_t missingReported() const { return missingReported_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // What the rasters hold now.
    struct Residency
    {
        int sprites = 0;                       // every raster made so far
        int resident = 0;                      // those with pixels on a texture
        int pages = 0;                         // atlas pages
        int ownTextures = 0;                   // resident sprites on a texture of their own
        std::size_t bytes = 0;                 // pages and own textures
        std::uint64_t evicted = 0, remade = 0; // since the library began
    };
    Residency residency() const;

    // Releases every page and sprite (pointers handed out become invalid).
    void clear();

private:
    struct Slot
    {
        int x = 0, w = 0;
        bool used = false;
    };
    struct Shelf
    {
        int y = 0, h = 0;
        int used = 0;
        std::vector<Slot> slots; // in x order, covering the page's width
    };
    struct Page
    {
        TextureId texture = kNoTexture;
        int bottom = 0; // below the last shelf
        int live = 0;   // sprites on it
        std::vector<Shelf> shelves;
    };
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Everything known about one name.
    struct Entry
    {
        std::string path;
        bool looked = false; // the file was searched for
        bool vector = false;
        int naturalW = 0, naturalH = 0;
        const Sprite* natural = nullptr;
        std::vector<const Sprite*> rasters; // every size made, the natural one included
        std::unique_ptr<Image> source;      // pixels of made sprites (grey and doubled variants need them)
    };
    template <class V> using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    void scan();
    Entry* entry(std::string_view name);
    const Sprite* raster(std::string_view name, int w, int h);
    bool pixelsOf(const Sprite& sprite, Image& out);
    Sprite* pack(const std::string& name, const Image& image, const SpriteMeta& meta, int naturalW,
                 int naturalH, bool vector, bool grey, const std::string& path);
    // Puts the padded image on a page or a texture of its own and sets where the sprite lies.
    bool store(Sprite& s, const Image& image);
    bool place(int w, int h, int& page, int& shelf, int& x);
    void unplace(Sprite& s);
    void evict(Sprite& s);
    bool remake(const Sprite& s, Image& out);
    Page* pageOf(TextureId texture);

    RenderDevice* device_;
    std::string root_;
    bool scanned_ = false;
    NameMap<std::string> files_; // stem or relative path without extension -> file
    NameMap<Entry> entries_;
    NameMap<SpriteMeta> metas_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<Page> pages_;
    const Sprite* white_ = nullptr;
    std::uint64_t rasterCount_ = 0;
    std::uint64_t missingReported_ = 0;
    std::uint64_t frame_ = 1;
    int idleFrames_ = kIdleFrames;
    bool held_ = false;
    std::uint64_t evicted_ = 0, remade_ = 0;
};

} // namespace platform
