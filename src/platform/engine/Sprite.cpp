/*
 * Turns sprite names into textures: it finds SVG and PNG files under a root folder, rasters them
 * through the RenderDevice at the sizes asked for and packs them into shared texture pages. A
 * first request runs from get() through entry(), which resolves the name, to raster(), pack(),
 * store() and place(). The Sprite objects belong to sprites_ until clear(), so pointers handed out
 * stay valid while their pixels come and go. endFrame() and setHeld() evict idle rasters; ready()
 * stamps a sprite as used and makes evicted pixels again, so it has to run before the sprite's
 * texture is drawn.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

constexpr int kPadding = 2; // pixels around each packed sprite, filled with its edge

std::string lower(std::string s)
{
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Copies image into dst at (x, y) and repeats its edge pixels into the padding, so linear
// sampling at the sprite's border never picks up a neighbour.
void blitPadded(const Image& image, Image& dst)
{
    // Needs at least one pixel each way, since std::clamp is undefined when its upper bound (h -
    // 1) falls below 0.
    int w = image.width, h = image.height;
    dst.resize(w + 2 * kPadding, h + 2 * kPadding);
    for (int y = 0; y < dst.height; ++y) {
        // With h = 10 the padded height is 14: rows 0 and 1 read source row 0, rows 2 to 11 read
        // rows 0 to 9, and rows 12 and 13 read row 9. Columns work alike, so the corners take the
        // corner pixel.
        int sy = std::clamp(y - kPadding, 0, h - 1);
        for (int x = 0; x < dst.width; ++x) {
            int sx = std::clamp(x - kPadding, 0, w - 1);
            std::memcpy(dst.pixel(x, y), image.pixel(sx, sy), 4);
        }
    }
}

// The picture twice side by side.
void doubleAcross(const Image& image, Image& twice)
{
    twice.resize(image.width * 2, image.height);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(twice.pixel(0, y), image.pixel(0, y), static_cast<std::size_t>(image.width) * 4);
        std::memcpy(twice.pixel(image.width, y), image.pixel(0, y),
                    static_cast<std::size_t>(image.width) * 4);
    }
}

void toLuminance(Image& image)
{
    // Written as i + 3 < size so that an empty buffer ends the loop at once; size() - 3 would wrap
    // round, being unsigned. The alpha byte at i + 3 is left alone.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        float l = 0.299f * image.rgba[i] + 0.587f * image.rgba[i + 1] + 0.114f * image.rgba[i + 2];
        // Adding 0.5 before the cut rounds to nearest: pure red gives 0.299 * 255 = 76.2, stored
        // as 76.
        auto v = static_cast<std::uint8_t>(std::clamp(l + 0.5f, 0.0f, 255.0f));
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = v;
    }
}

} // namespace

SpriteLibrary::SpriteLibrary(RenderDevice* device) : device_(device)
{
#ifdef MARBLE_SOURCE_ASSETS
    root_ = std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/Sprites";
#else
    root_ = "assets/GameMain/Sprites";
#endif
}

SpriteLibrary::~SpriteLibrary()
{
    // clear() destroys textures through device_, so the device has to outlive the library.
    clear();
}

void SpriteLibrary::setRoot(std::string folder)
{
    // The new folder is not read here; clearing scanned_ makes the next pathOf() do it.
    root_ = std::move(folder);
    scanned_ = false;
    files_.clear();
    // Names not yet found may be found under the new root.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // entry() looks a name up once and remembers a miss, so a missed name must be erased to
        // get a second chance. Names that already have rasters keep them, along with their path
        // under the old root.
        if (it->second.rasters.empty() && it->second.source == nullptr)
            it = entries_.erase(it);
        else
            ++it;
    }
}

void SpriteLibrary::scan()
{
    // Set before the folder is checked, so a missing folder leaves an empty index instead of being
    // tried again for each name.
    scanned_ = true;
    files_.clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root_, ec))
        return;
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(root_, ec), end; it != end; it.increment(ec)) {
        if (ec)
            break;
        if (!it->is_regular_file(ec))
            continue;
        std::string ext = lower(it->path().extension().string());
        if (ext == ".svg" || ext == ".png")
            found.push_back(it->path());
    }
    // Sorted so the same stem in two folders resolves the same way on every machine; SVG before PNG.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        // Extensions are compared in lower case, so "A.SVG" also sorts ahead of "a.png".
        bool as = lower(a.extension().string()) == ".svg", bs = lower(b.extension().string()) == ".svg";
        if (as != bs)
            return as;
        return a.string() < b.string();
    });
    for (const fs::path& p : found) {
        // emplace keeps the first path stored under a key, so the sort order above decides who
        // wins. A file "ui/button.svg" answers to both "button" and "ui/button"; the second form
        // still reaches a file whose stem was taken by another folder.
        files_.emplace(p.stem().string(), p.string());
        fs::path rel = fs::relative(p, root_, ec);
        if (!ec) {
            rel.replace_extension();
            files_.emplace(rel.generic_string(), p.string());
        }
    }
}

std::string SpriteLibrary::pathOf(std::string_view name)
{
    if (!scanned_)
        scan();
    auto it = files_.find(name);
    return it == files_.end() ? std::string() : it->second;
}

bool SpriteLibrary::exists(std::string_view name)
{
    // Asks without creating an entry or logging a miss, unlike entry(). Pictures from addImage()
    // have no file, so the entries come before the file index.
    if (auto it = entries_.find(name);
        it != entries_.end() && (it->second.source || !it->second.rasters.empty()))
        return true;
    return !pathOf(name).empty();
}

SpriteLibrary::Entry* SpriteLibrary::entry(std::string_view name)
{
    // Finds or creates the record for a name and resolves its file on the first call. A missing or
    // unreadable file leaves the entry in place with looked set and an empty path, so later calls
    // return nullptr without searching or logging again. The pointer refers into entries_, so do
    // not hold it across anything that may change that map.
    auto it = entries_.find(name);
    if (it == entries_.end())
        it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& e = it->second;
    if (!e.looked && e.source == nullptr) {
        e.looked = true;
        e.path = pathOf(name);
        if (e.path.empty()) {
            logf("sprite: missing '%.*s' under %s", static_cast<int>(name.size()), name.data(),
                 root_.c_str());
            ++missingReported_;
        } else {
            std::string ext = lower(std::filesystem::path(e.path).extension().string());
            e.vector = ext == ".svg";
            if (!device_->imageSize(e.path, e.naturalW, e.naturalH)) {
                logf("sprite: cannot read '%s'", e.path.c_str());
                ++missingReported_;
                // An empty path is how the check below, and later calls, recognise a file that
                // cannot be used.
                e.path.clear();
            }
        }
    }
    if (e.source == nullptr && e.path.empty())
        return nullptr;
    return &e;
}

const Sprite* SpriteLibrary::get(std::string_view name)
{
    if (device_ == nullptr || name.empty())
        return nullptr;
    // The usual case for a sprite already made: one map lookup, with no file work. natural is set
    // only once a raster of exactly the natural size exists.
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.natural != nullptr)
        return it->second.natural;
    Entry* e = entry(name);
    if (e == nullptr)
        return nullptr;
    return raster(name, e->naturalW, e->naturalH);
}

const Sprite* SpriteLibrary::get(std::string_view name, int pixelWidth, int pixelHeight)
{
    if (device_ == nullptr || name.empty())
        return nullptr;
    // A size that is zero or negative in either direction means the natural size.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return get(name);
    return raster(name, pixelWidth, pixelHeight);
}

int SpriteLibrary::sizeCount(std::string_view name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : static_cast<int>(it->second.rasters.size());
}

bool SpriteLibrary::describe(std::string_view name, SpriteInfo& out)
{
    if (device_ == nullptr || name.empty())
        return false;
    // Reads only the size of the picture, so asking for a description does not raster or pack
    // anything.
    Entry* e = entry(name);
    if (e == nullptr)
        return false;
    out.naturalWidth = e->naturalW;
    out.naturalHeight = e->naturalH;
    out.vector = e->vector;
    const SpriteMeta m = meta(name);
    const float ppu = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : kDefaultPixelsPerUnit;
    // World size comes from the natural size, whatever rasters exist: 300 x 150 pixels at 100
    // pixels per unit is 3 x 1.5 units.
    out.worldSize = {static_cast<float>(e->naturalW) / ppu, static_cast<float>(e->naturalH) / ppu};
    return true;
}

const Sprite* SpriteLibrary::getScaled(std::string_view name, float scale)
{
    if (device_ == nullptr || name.empty())
        return nullptr;
    Entry* e = entry(name);
    if (e == nullptr)
        return nullptr;
    // Rounded to the nearest pixel but at least 1, so a tiny scale still gives a valid size: 64 *
    // 0.005 = 0.32 rounds to 0 and becomes 1.
    int w = std::max(1, static_cast<int>(std::lround(e->naturalW * scale)));
    int h = std::max(1, static_cast<int>(std::lround(e->naturalH * scale)));
    return raster(name, w, h);
}

const Sprite* SpriteLibrary::raster(std::string_view name, int w, int h)
{
    Entry* e = entry(name);
    if (e == nullptr)
        return nullptr;
    // Matched by the size obtained or the size asked for. If the loader returns 99 x 50 for a
    // request of 100 x 50, both requests find this raster, and the second one does not load the
    // file again. An evicted raster matches too; ready() brings its pixels back.
    for (const Sprite* s : e->rasters)
        if ((s->width_ == w && s->height_ == h) || (s->requestedWidth_ == w && s->requestedHeight_ == h))
            return s;
    if (e->source != nullptr && (w != e->source->width || h != e->source->height))
        return e->natural; // made sprites have one size
    Image image;
    if (e->source != nullptr) {
        image = *e->source;
    } else {
        if (!device_->loadImage(e->path, w, h, image)) {
            logf("sprite: cannot load '%s' at %dx%d", e->path.c_str(), w, h);
            return nullptr;
        }
        ++rasterCount_;
    }
    std::string key(name);
    // Read before pack(), because e may no longer be valid after it.
    const bool fromFile = e->source == nullptr;
    Sprite* s = pack(key, image, meta(name), e->naturalW, e->naturalH, e->vector, false, e->path);
    if (s == nullptr)
        return nullptr;
    // Overrides the obtained size that pack() filled in: remake() has to give the loader the same
    // request to get the same picture.
    s->requestedWidth_ = w;
    s->requestedHeight_ = h;
    // Marks the raster as one that evict() may drop, since remake() can load it from path_ again.
    if (fromFile)
        s->recipe_ = Sprite::Recipe::File;
    // pack() may have grown entries_; look the entry up again.
    Entry& fresh = entries_.find(name)->second;
    fresh.rasters.push_back(s);
    if (w == fresh.naturalW && h == fresh.naturalH)
        fresh.natural = s;
    return s;
}

SpriteLibrary::Page* SpriteLibrary::pageOf(TextureId texture)
{
    // Pages are found by texture and not by index, because erasing an emptied page in unplace()
    // shifts the indices of those after it.
    for (Page& p : pages_)
        if (p.texture == texture)
            return &p;
    return nullptr;
}

// Shelves: a sprite goes on the lowest shelf it fits without wasting much of the shelf's height, else
// on a new shelf, else on an emptied one, else on a new page. Freed slots join their neighbours, and
// a shelf that empties gives its rows back.
bool SpriteLibrary::place(int w, int h, int& page, int& shelf, int& x)
{
    // Sizes here include the padding. A false result, from this limit or from a failed page
    // texture, sends store() on to a texture of the sprite's own.
    if (w > kLargestPacked || h > kLargestPacked)
        return false;
    auto freeSlot = [&](const Shelf& sh) {
        // First free slot from the left that is wide enough.
        for (std::size_t k = 0; k < sh.slots.size(); ++k)
            if (!sh.slots[k].used && sh.slots[k].w >= w)
                return static_cast<int>(k);
        return -1;
    };
    // The tallest shelf accepted while others may do: h = 40 allows 40 + 10 + 2 = 52, so a low
    // sprite does not take up a much taller shelf. Among those that fit, the lowest shelf wins.
    const int tallest = h + h / 4 + 2;
    int bestPage = -1, bestShelf = -1, bestSlot = -1, bestH = 0;
    for (std::size_t p = 0; p < pages_.size(); ++p)
        for (std::size_t k = 0; k < pages_[p].shelves.size(); ++k) {
            const Shelf& sh = pages_[p].shelves[k];
            if (sh.h < h || sh.h > tallest || (bestPage >= 0 && sh.h >= bestH))
                continue;
            const int slot = freeSlot(sh);
            if (slot < 0)
                continue;
            bestPage = static_cast<int>(p);
            bestShelf = static_cast<int>(k);
            bestSlot = slot;
            bestH = sh.h;
        }
    if (bestPage < 0)
        for (std::size_t p = 0; p < pages_.size() && bestPage < 0; ++p) {
            Page& pg = pages_[p];
            if (pg.bottom + h > kPageSize)
                continue;
            // A new shelf is exactly h high and starts as one free slot across the whole page.
            pg.shelves.push_back(Shelf{pg.bottom, h, 0, {Slot{0, kPageSize, false}}});
            pg.bottom += h;
            bestPage = static_cast<int>(p);
            bestShelf = static_cast<int>(pg.shelves.size()) - 1;
            bestSlot = 0;
        }
    if (bestPage < 0)
        for (std::size_t p = 0; p < pages_.size(); ++p)
            for (std::size_t k = 0; k < pages_[p].shelves.size(); ++k) {
                const Shelf& sh = pages_[p].shelves[k];
                // Opening a new shelf failed, so an unused shelf of any sufficient height will do,
                // the lowest first. Slot 0 is right for it: unplace() joins freed neighbours, so
                // an unused shelf is back to a single slot of full width.
                if (sh.used != 0 || sh.h < h || (bestPage >= 0 && sh.h >= bestH))
                    continue;
                bestPage = static_cast<int>(p);
                bestShelf = static_cast<int>(k);
                bestSlot = 0;
                bestH = sh.h;
            }
    if (bestPage < 0) {
        TextureId t = device_->createTexture(kPageSize, kPageSize, nullptr);
        if (t == kNoTexture)
            return false;
        pages_.push_back(Page{t, h, 0, {Shelf{0, h, 0, {Slot{0, kPageSize, false}}}}});
        bestPage = static_cast<int>(pages_.size()) - 1;
        bestShelf = 0;
        bestSlot = 0;
    }
    Page& pg = pages_[static_cast<std::size_t>(bestPage)];
    Shelf& sh = pg.shelves[static_cast<std::size_t>(bestShelf)];
    Slot& slot = sh.slots[static_cast<std::size_t>(bestSlot)];
    x = slot.x;
    if (slot.w > w) {
        // Splits the slot: 100 wide at x = 0 with w = 34 becomes a used slot 0..33 and a free one
        // of 66 at x = 34. The insert comes last because it can move the vector's storage and
        // leave the slot reference dangling.
        Slot rest{slot.x + w, slot.w - w, false};
        slot.w = w;
        slot.used = true;
        sh.slots.insert(sh.slots.begin() + bestSlot + 1, rest);
    } else {
        slot.used = true;
    }
    ++sh.used;
    ++pg.live;
    page = bestPage;
    shelf = bestShelf;
    return true;
}

void SpriteLibrary::unplace(Sprite& s)
{
    // Gives back the sprite's texture space. It needs texture_ as it was when stored, so evict()
    // overwrites that field only afterwards.
    if (s.ownTexture_) {
        device_->destroyTexture(s.texture_);
        s.ownTexture_ = false;
        return;
    }
    if (!s.packed_)
        return;
    s.packed_ = false;
    Page* pg = pageOf(s.texture_);
    if (pg == nullptr || s.shelf_ < 0 || s.shelf_ >= static_cast<int>(pg->shelves.size()))
        return;
    Shelf& sh = pg->shelves[static_cast<std::size_t>(s.shelf_)];
    for (std::size_t k = 0; k < sh.slots.size(); ++k) {
        if (sh.slots[k].x != s.slotX_ || !sh.slots[k].used)
            continue;
        sh.slots[k].used = false;
        // The right neighbour is joined first, while k still names this slot; joining to the left
        // then erases slot k itself. Together they keep the rule that no two free slots lie side
        // by side.
        if (k + 1 < sh.slots.size() && !sh.slots[k + 1].used) {
            sh.slots[k].w += sh.slots[k + 1].w;
            sh.slots.erase(sh.slots.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
        if (k > 0 && !sh.slots[k - 1].used) {
            sh.slots[k - 1].w += sh.slots[k].w;
            sh.slots.erase(sh.slots.begin() + static_cast<std::ptrdiff_t>(k));
        }
        --sh.used;
        --pg->live;
        break;
    }
    // Tells the device that the rows of this shelf hold nothing in use. It must come before the
    // loop below, which may remove the shelf that sh refers to.
    if (sh.used == 0)
        device_->discardTextureArea(pg->texture, 0, sh.y, kPageSize, sh.h);
    // Only shelves at the end are removed. Sprites remember their shelf by index, so an unused
    // shelf in the middle has to stay until those after it are gone.
    while (!pg->shelves.empty() && pg->shelves.back().used == 0) {
        pg->bottom = pg->shelves.back().y;
        pg->shelves.pop_back();
    }
    if (pg->live == 0) {
        device_->destroyTexture(pg->texture);
        pages_.erase(pages_.begin() + (pg - pages_.data()));
    }
}

bool SpriteLibrary::store(Sprite& s, const Image& image)
{
    Image padded;
    // Only the packed copy needs padding; a texture of its own has no neighbours, so the branch
    // below uploads the plain image.
    blitPadded(image, padded);
    int page = 0, shelf = 0, x = 0;
    if (place(padded.width, padded.height, page, shelf, x)) {
        const Page& pg = pages_[static_cast<std::size_t>(page)];
        const int y = pg.shelves[static_cast<std::size_t>(shelf)].y;
        device_->updateTexture(pg.texture, x, y, padded.width, padded.height, padded.rgba.data());
        s.texture_ = pg.texture;
        s.packed_ = true;
        s.shelf_ = shelf;
        s.slotX_ = x;
        constexpr float inv = 1.0f / kPageSize;
        // Covers the picture without its padding: a 30 x 20 image takes a 34 x 24 slot, and if
        // that starts at x = 34 the picture itself starts at pixel 36.
        s.uv_ = {(x + kPadding) * inv, (y + kPadding) * inv, image.width * inv, image.height * inv};
    } else {
        // Too big to pack: a texture of its own.
        TextureId t = device_->createTexture(image.width, image.height, image.rgba.data());
        if (t == kNoTexture)
            return false;
        s.texture_ = t;
        s.ownTexture_ = true;
        s.uv_ = {0, 0, 1, 1};
    }
    s.resident_ = true;
    return true;
}

Sprite* SpriteLibrary::pack(const std::string& name, const Image& image, const SpriteMeta& m, int naturalW,
                            int naturalH, bool vector, bool grey, const std::string& path)
{
    // Builds a sprite and stores its pixels, but leaves entries_ alone: the caller decides whether
    // the name should lead to it. If storing fails, the sprite is freed and nullptr returned.
    if (image.empty())
        return nullptr;
    auto sprite = std::make_unique<Sprite>();
    Sprite& s = *sprite;
    s.name_ = name;
    s.width_ = s.requestedWidth_ = image.width;
    s.height_ = s.requestedHeight_ = image.height;
    s.naturalWidth_ = naturalW > 0 ? naturalW : image.width;
    s.naturalHeight_ = naturalH > 0 ? naturalH : image.height;
    s.naturalPpu_ = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : kDefaultPixelsPerUnit;
    // Scaled with the raster so the world size stays put: a picture 100 wide at 100 pixels per
    // unit, rastered 200 wide, gets 200 pixels per unit and still spans 1 unit.
    s.pixelsPerUnit_ = s.naturalPpu_ * static_cast<float>(image.width) / static_cast<float>(s.naturalWidth_);
    s.pivot_ = m.pivot;
    s.border_ = m.border;
    s.vector_ = vector;
    s.grey_ = grey;
    s.path_ = path;
    s.lastUsed_ = frame_;
    if (!store(s, image))
        return nullptr;
    sprites_.push_back(std::move(sprite));
    return &s;
}

bool SpriteLibrary::pixelsOf(const Sprite& sprite, Image& out)
{
    // Gets the pixels from the file or the kept source image, not from the texture, so it works
    // for an evicted sprite as well.
    if (!sprite.path_.empty()) {
        if (!device_->loadImage(sprite.path_, sprite.width_, sprite.height_, out))
            return false;
        ++rasterCount_;
        return true;
    }
    auto it = entries_.find(sprite.name_);
    if (it == entries_.end() || it->second.source == nullptr)
        return false;
    out = *it->second.source;
    return true;
}

// The same steps that made the sprite first.
bool SpriteLibrary::remake(const Sprite& s, Image& out)
{
    switch (s.recipe_) {
    case Sprite::Recipe::Kept:
        return false;
    case Sprite::Recipe::File:
        if (!device_->loadImage(s.path_, s.requestedWidth_, s.requestedHeight_, out))
            return false;
        ++rasterCount_;
        break;
    case Sprite::Recipe::Grey:
        if (s.base_ == nullptr || !pixelsOf(*s.base_, out))
            return false;
        toLuminance(out);
        break;
    case Sprite::Recipe::Doubled: {
        Image image;
        if (s.base_ == nullptr || !pixelsOf(*s.base_, image))
            return false;
        doubleAcross(image, out);
        break;
    }
    }
    // The new pixels must have the old size, because pixelsPerUnit_ and the callers' layout rest
    // on width_ and height_. A file that now gives another size counts as a failure.
    return out.width == s.width_ && out.height == s.height_;
}

bool SpriteLibrary::ready(const Sprite& sprite)
{
    Sprite& s = const_cast<Sprite&>(sprite); // the library made every sprite it hands out
    // Stamped even when the pixels are present, since this is what keeps a sprite in use from
    // being evicted.
    s.lastUsed_ = frame_;
    if (s.resident_)
        return true;
    if (device_ == nullptr)
        return false;
    Image image;
    if (!remake(s, image) || !store(s, image)) {
        logf("sprite: cannot make '%s' at %dx%d again", s.name_.c_str(), s.width_, s.height_);
        s.recipe_ = Sprite::Recipe::Kept; // tried once: it stays blank rather than loading every frame
        return false;
    }
    ++remade_;
    ++s.remakes_;
    return true;
}

void SpriteLibrary::evict(Sprite& s)
{
    // Kept sprites have no way to be made again, so they stay. The Sprite object itself survives
    // eviction; only its texture space goes.
    if (!s.resident_ || s.recipe_ == Sprite::Recipe::Kept)
        return;
    unplace(s);
    s.texture_ = kEvictedTexture;
    s.resident_ = false;
    ++evicted_;
}

void SpriteLibrary::endFrame()
{
    ++frame_;
    // A sweep now and then is enough: a raster lives a few seconds past its last use either way.
    if (device_ == nullptr || held_ || frame_ % 16 != 0)
        return;
    // The allowed idle time grows fourfold with each remake, up to the cap: if idleFrames_ were
    // 100, the limits would run 100, 400, 1600. A sprite that keeps coming back is thus dropped
    // less and less often. evict() does not touch the sprites_ list, so the loop can call it
    // directly.
    for (auto& s : sprites_)
        if (s->resident_ && s->recipe_ != Sprite::Recipe::Kept &&
            frame_ - s->lastUsed_ > static_cast<std::uint64_t>(idleFrames_)
                                        << std::min(2 * s->remakes_, kLongestIdleDoubling))
            evict(*s);
}

void SpriteLibrary::setHeld(bool held)
{
    // Entering the held state evicts, once, what has not been used for more than kHeldFromFrames
    // frames; a repeated setHeld(true) does nothing more. While held, endFrame() still counts
    // frames but sweeps nothing.
    if (held && !held_ && device_ != nullptr)
        for (auto& s : sprites_)
            if (s->resident_ && s->recipe_ != Sprite::Recipe::Kept &&
                frame_ - s->lastUsed_ > static_cast<std::uint64_t>(kHeldFromFrames))
                evict(*s);
    held_ = held;
}

SpriteLibrary::Residency SpriteLibrary::residency() const
{
    Residency r;
    r.sprites = static_cast<int>(sprites_.size());
    r.pages = static_cast<int>(pages_.size());
    // Pages count in full at 4 bytes per pixel, however little of them is in use.
    r.bytes = static_cast<std::size_t>(kPageSize) * kPageSize * 4 * pages_.size();
    for (const auto& s : sprites_) {
        if (!s->resident_)
            continue;
        ++r.resident;
        if (s->ownTexture_) {
            ++r.ownTextures;
            r.bytes += static_cast<std::size_t>(s->width_) * static_cast<std::size_t>(s->height_) * 4;
        }
    }
    r.evicted = evicted_;
    r.remade = remade_;
    return r;
}

const Sprite* SpriteLibrary::grey(const Sprite* sprite)
{
    // Falls back to the sprite it was given when no grey copy can be made, so a caller with a
    // valid sprite gets one to draw. The copy is cached on the original and not listed in the
    // entry's rasters, so get() does not return it.
    if (sprite == nullptr || sprite->grey_)
        return sprite;
    if (sprite->greyVariant_ != nullptr)
        return sprite->greyVariant_;
    Image image;
    if (device_ == nullptr || !pixelsOf(*sprite, image))
        return sprite;
    toLuminance(image);
    // Takes naturalPpu_, not pixelsPerUnit_: pack() applies the raster's scale itself and would
    // otherwise apply it twice.
    SpriteMeta m{sprite->pivot_, sprite->naturalPpu_, sprite->border_};
    Sprite* g = pack(sprite->name_, image, m, sprite->naturalWidth_, sprite->naturalHeight_, sprite->vector_,
                     true, sprite->path_);
    if (g == nullptr)
        return sprite;
    g->base_ = sprite;
    // Only a base with a file can be read again by remake(); otherwise the copy is not marked for
    // eviction.
    if (!sprite->path_.empty())
        g->recipe_ = Sprite::Recipe::Grey;
    const_cast<Sprite*>(sprite)->greyVariant_ = g;
    return g;
}

const Sprite* SpriteLibrary::doubledX(const Sprite* sprite)
{
    if (sprite == nullptr)
        return nullptr;
    // Unlike grey(), this returns nullptr on failure, and as a null variant is not taken for a
    // cached one, the next call tries again.
    if (sprite->doubledVariant_ != nullptr)
        return sprite->doubledVariant_;
    Image image;
    if (device_ == nullptr || !pixelsOf(*sprite, image))
        return nullptr;
    Image twice;
    doubleAcross(image, twice);
    SpriteMeta m{sprite->pivot_, sprite->naturalPpu_, sprite->border_};
    // Natural width doubles along with the pixels, so pixels per unit match the base and the
    // result is twice as wide in the world. The path stays empty because no file holds the doubled
    // picture; remake() goes through base_.
    Sprite* d = pack(sprite->name_, twice, m, sprite->naturalWidth_ * 2, sprite->naturalHeight_,
                     sprite->vector_, sprite->grey_, "");
    if (d != nullptr) {
        d->base_ = sprite;
        if (!sprite->path_.empty())
            d->recipe_ = Sprite::Recipe::Doubled;
    }
    const_cast<Sprite*>(sprite)->doubledVariant_ = d;
    return d;
}

void SpriteLibrary::setMeta(const std::string& name, const SpriteMeta& m)
{
    metas_[name] = m;
    // Sprites already handed out change in place, including grey and doubled copies, which share
    // the name. Sprites made later read the values through meta().
    for (auto& s : sprites_)
        if (s->name_ == name) {
            s->pivot_ = m.pivot;
            s->border_ = m.border;
            float ppu = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : kDefaultPixelsPerUnit;
            s->pixelsPerUnit_ = ppu * static_cast<float>(s->width_) / static_cast<float>(s->naturalWidth_);
            s->naturalPpu_ = ppu;
        }
}

SpriteMeta SpriteLibrary::meta(std::string_view name) const
{
    auto it = metas_.find(name);
    return it == metas_.end() ? SpriteMeta{} : it->second;
}

const Sprite* SpriteLibrary::addImage(const std::string& name, const Image& image, const SpriteMeta& m)
{
    if (device_ == nullptr || image.empty())
        return nullptr;
    metas_[name] = m;
    Entry& e = entries_[name];
    // Replaces whatever the name led to. Older sprites of that name stay in sprites_, so pointers
    // to them remain valid, but get() now finds the new one.
    e = Entry{};
    e.looked = true;
    e.naturalW = image.width;
    e.naturalH = image.height;
    // The library keeps its own copy of the pixels, from which raster(), grey() and doubledX() can
    // work without a file.
    e.source = std::make_unique<Image>(image);
    const Sprite* s = pack(name, image, m, image.width, image.height, false, false, "");
    Entry& fresh = entries_[name];
    fresh.natural = s;
    if (s != nullptr)
        fresh.rasters.push_back(s);
    return s;
}

const Sprite* SpriteLibrary::wrapTexture(const std::string& name, TextureId texture, int width, int height,
                                         const SpriteMeta& m)
{
    if (texture == kNoTexture || width <= 0 || height <= 0)
        return nullptr;
    // Uses the caller's texture as it is, whole and unpacked. The sprite is not entered in
    // entries_, so get() does not find it under this name.
    auto sprite = std::make_unique<Sprite>();
    Sprite& s = *sprite;
    s.name_ = name;
    s.width_ = s.naturalWidth_ = s.requestedWidth_ = width;
    s.height_ = s.naturalHeight_ = s.requestedHeight_ = height;
    s.naturalPpu_ = s.pixelsPerUnit_ = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : kDefaultPixelsPerUnit;
    s.pivot_ = m.pivot;
    s.border_ = m.border;
    s.texture_ = texture;
    s.uv_ = {0, 0, 1, 1};
    s.greyVariant_ = &s; // no pixels to make one from
    sprites_.push_back(std::move(sprite));
    return &s;
}

const Sprite* SpriteLibrary::white()
{
    if (white_ != nullptr || device_ == nullptr)
        return white_;
    Image img;
    img.resize(4, 4);
    std::fill(img.rgba.begin(), img.rgba.end(), std::uint8_t{255});
    // If this fails, white_ stays null and the next call tries again.
    white_ = addImage("__white", img);
    return white_;
}

void SpriteLibrary::clear()
{
    if (device_ != nullptr) {
        // Packed sprites share their page's texture, so pages are destroyed once here and only
        // sprites with a texture of their own are handled one by one.
        for (const Page& p : pages_)
            device_->destroyTexture(p.texture);
        for (const auto& s : sprites_)
            if (s->ownTexture_)
                device_->destroyTexture(s->texture_);
    }
    pages_.clear();
    // Every Sprite pointer handed out dangles from here on, which is why white_ is reset too.
    // metas_ and the file index are kept, so names can be requested again straight away.
    sprites_.clear();
    entries_.clear();
    white_ = nullptr;
}

} // namespace platform
