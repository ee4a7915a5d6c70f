/*
 * Draws textured triangles into 32-bit pixel images on the CPU, either the screen or a texture
 * chosen by setTarget. A draw converts its vertices to top-down pixel coordinates, clips to a
 * layer of the target, and sends each pair of triangles to the cheapest raster routine that fits:
 * rectangle, quad or plain triangles. Large smooth stretches that repeat are kept as ready-made
 * pictures, checked against the version number that writes to an image raise. endFrame must run
 * once per frame, since its counter decides which pictures are steady and which have gone idle.
 * Small images and pixel buffers are pooled for reuse.
 */
#include "platform/engine/SoftCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::uint32_t toByte(float v)
{
    // Clamped, then rounded to nearest: 0.5 gives 127.5 + 0.5, so 128, and 1.7 gives 255.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
}

} // namespace

SoftCompositor::SoftCompositor(int screenWidth, int screenHeight)
{
    // Negative sizes become an empty screen. The fill is opaque black, alpha being the top byte.
    screen_.width = std::max(0, screenWidth);
    screen_.height = std::max(0, screenHeight);
    screen_.pixels.assign(static_cast<std::size_t>(screen_.width) * static_cast<std::size_t>(screen_.height),
                          0xFF000000u);
    spare_.reserve(kMostSpare);
}

std::uint32_t SoftCompositor::argb(const Color& c)
{
    // Alpha is highest and blue lowest: opaque red is 0xFFFF0000.
    return toByte(c.a) << 24 | toByte(c.r) << 16 | toByte(c.g) << 8 | toByte(c.b);
}

RasterBlend SoftCompositor::mode(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Alpha:
        return RasterBlend::Blend;
    case BlendMode::Additive:
        return RasterBlend::Plus;
    case BlendMode::Multiply:
        return RasterBlend::Multiply;
    case BlendMode::None:
        return RasterBlend::Replace;
    }
    return RasterBlend::Blend;
}

SoftImage* SoftCompositor::create(TextureId id, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // Spares are matched by the room in their buffer, not by their old width and height, so an
    // image let go at 50 by 20 can serve one of 20 by 50. An index equal to the spare count means
    // none fits.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The smallest spare that holds it (all are small).
    std::size_t best = spareImages_.size();
    for (std::size_t i = 0; i < spareImages_.size(); ++i) {
        const std::size_t size = spareImages_[i].mapped()->pixels.size();
        if (size >= count &&
            (best == spareImages_.size() || size < spareImages_[best].mapped()->pixels.size()))
            best = i;
    }
    if (best < spareImages_.size()) {
        // The whole map node is reused, so neither the image nor its map entry is allocated again.
        // The last spare fills the gap, as their order does not matter.
        Images::node_type node = std::move(spareImages_[best]);
        spareImages_[best] = std::move(spareImages_.back());
        spareImages_.pop_back();
        SoftImage& image = *node.mapped();
        image.width = width;
        image.height = height;
        image.smooth = true;
        // The version goes on counting rather than restarting, and only the part in use is zeroed;
        // the buffer may be longer than count.
        ++image.version;
        std::fill_n(image.pixels.data(), count, 0u);
        // The key can be changed only while the node is outside the map. Any image still under
        // this id is erased first, because insert would otherwise keep the old one.
        node.key() = id;
        images_.erase(id);
        return images_.insert(std::move(node)).position->second.get();
    }
    auto image = std::make_unique<SoftImage>();
    image->width = width;
    image->height = height;
    // A small image (a line of text) gets a quarter more room, so it can take a line a little wider
    // in place (resize) or, let go, serve one.
    image->pixels.assign(count <= kLargestSparePixels ? count + count / 4 : count, 0u);
    SoftImage* raw = image.get();
    images_[id] = std::move(image);
    return raw;
}

bool SoftCompositor::resize(TextureId id, int width, int height)
{
    auto it = images_.find(id);
    if (it == images_.end() || width <= 0 || height <= 0)
        return false;
    SoftImage& image = *it->second;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Refused for borrowed memory, for a buffer too short, and for the current target, whose size
    // the clip and drawing rely on. After a false the image is unchanged; after a true its old
    // picture is gone.
    if (image.external != nullptr || image.pixels.size() < count || target_ == &image)
        return false;
    image.width = width;
    image.height = height;
    ++image.version;
    std::fill_n(image.pixels.data(), count, 0u);
    return true;
}

void SoftCompositor::destroy(TextureId id)
{
    auto it = images_.find(id);
    if (it == images_.end())
        return;
    // Drawing falls back to the screen before the image leaves the map, so target_ does not point
    // at a pooled or freed image.
    if (target_ == it->second.get())
        setTarget(kNoTexture);
    const SoftImage& image = *it->second;
    if (image.external == nullptr && !image.pixels.empty() && image.pixels.size() <= kLargestSparePixels &&
        spareImages_.size() < kMostSpareImages) {
        if (spareImages_.capacity() == 0)
            spareImages_.reserve(kMostSpareImages);
        spareImages_.push_back(images_.extract(it));
    } else {
        images_.erase(it);
    }
    // The pixel buffers of pictures stretched from this texture go to the pool first; erasing the
    // entries would free them. Dropping the entries also keeps a later texture with the same id
    // from meeting old pictures.
    for (Stretched& s : stretched_)
        if (s.texture == id)
            keepSpare(std::move(s.picture.pixels));
    stretched_.erase(std::remove_if(stretched_.begin(), stretched_.end(),
                                    [&](const Stretched& s) { return s.texture == id; }),
                     stretched_.end());
}

SoftImage* SoftCompositor::find(TextureId id)
{
    auto it = images_.find(id);
    return it == images_.end() ? nullptr : it->second.get();
}

const SoftImage* SoftCompositor::find(TextureId id) const
{
    auto it = images_.find(id);
    return it == images_.end() ? nullptr : it->second.get();
}

bool SoftCompositor::upload(SoftImage& image, int x, int y, int width, int height, const std::uint8_t* rgba,
                            int pitch)
{
    // A rectangle that does not lie wholly inside the image is refused, not cropped, and nothing
    // is written.
    if (rgba == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > image.width ||
        y + height > image.height)
        return false;
    ++image.version;
    // A pitch of zero or less means tightly packed rows of four bytes per pixel: 10 pixels give 40
    // bytes.
    const std::size_t srcPitch = static_cast<std::size_t>(pitch > 0 ? pitch : width * 4);
    for (int j = 0; j < height; ++j) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(j) * srcPitch;
        rgbaRowToWords(in, image.row(y + j) + x, width);
    }
    return true;
}

void SoftCompositor::discard(TextureId id, int x, int y, int width, int height)
{
    SoftImage* image = find(id);
    // Only full-width bands qualify, since their rows form one unbroken run of pixels. The rows
    // are then cut to the image: y = -2 with height 5 leaves rows 0 to 2.
    if (image == nullptr || image->external != nullptr || x != 0 || width != image->width)
        return;
    ++image->version;
    const int y0 = std::max(0, y), y1 = std::min(image->height, y + height);
    if (y0 < y1)
        image->pixels.release(static_cast<std::size_t>(y0) * image->width,
                              static_cast<std::size_t>(y1 - y0) * image->width);
}

void SoftCompositor::download(const SoftImage& image, Image& out)
{
    out.resize(image.width, image.height);
    const std::size_t n = image.count();
    const std::uint32_t* in = image.data();
    std::uint8_t* o = out.rgba.data();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t rgba = swapRedBlue(in[k]);
        std::memcpy(o + k * 4, &rgba, 4);
    }
}

void SoftCompositor::useScreenMemory(std::uint32_t* pixels)
{
    // This also covers null while the screen already owns its pixels, so the code for null below
    // can count on external memory to copy from.
    if (pixels == screen_.external)
        return;
    if (pixels != nullptr) {
        // The picture is copied before external changes, while data() still refers to the old
        // memory, so the screen keeps its contents across the switch.
        std::memcpy(pixels, screen_.data(), screen_.count() * 4);
        screen_.external = pixels;
        screen_.pixels.reset(); // a second full-size buffer would only be copied from
        return;
    }
    PixelBuffer own;
    own.resize(screen_.count());
    // The copy is complete before external is dropped; the caller's memory has to stay valid until
    // this returns.
    std::memcpy(own.data(), screen_.external, screen_.count() * 4);
    screen_.pixels = std::move(own);
    screen_.external = nullptr;
}

bool SoftCompositor::setTarget(TextureId id)
{
    // An unknown id leaves both the target and its clip as they were. A successful switch drops
    // the clip, because its edges were computed from the old target's height.
    SoftImage* t = id == kNoTexture ? &screen_ : find(id);
    if (t == nullptr)
        return false;
    target_ = t;
    clipped_ = false;
    return true;
}

void SoftCompositor::setClip(const Rect* clip)
{
    if (clip == nullptr) {
        clipped_ = false;
        return;
    }
    // Edges rounded to the nearest pixel boundary, y turned down.
    const float h = static_cast<float>(target_->height);
    clipped_ = true;
    // Both edges are rounded, not the width, so clips that touch still meet without a gap or
    // overlap. With a target 100 high, y = 10 and h = 20 become rows 70 up to but not including
    // 90.
    clip_[0] = static_cast<int>(std::floor(clip->x + 0.5f));
    clip_[2] = static_cast<int>(std::floor(clip->x + clip->w + 0.5f));
    clip_[1] = static_cast<int>(std::floor(h - (clip->y + clip->h) + 0.5f));
    clip_[3] = static_cast<int>(std::floor(h - clip->y + 0.5f));
}

bool SoftCompositor::drawable(RasterLayer& out)
{
    // Starts from the whole target and narrows to the clip, so a clip reaching outside cannot lead
    // to writes beyond the image. An empty overlap returns false.
    int x0 = 0, y0 = 0, x1 = target_->width, y1 = target_->height;
    if (clipped_) {
        x0 = std::max(x0, clip_[0]);
        y0 = std::max(y0, clip_[1]);
        x1 = std::min(x1, clip_[2]);
        y1 = std::min(y1, clip_[3]);
    }
    if (x0 >= x1 || y0 >= y1)
        return false;
    // The pointer is at the top left of the clipped area, while the pitch remains the full target
    // width; the origin tells the raster code where that corner lies in the target.
    out.pixels = target_->row(y0) + x0;
    out.pitch = target_->width;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.originX = x0;
    out.originY = y0;
    return true;
}

// Fills the whole target; the clip is not consulted.
void SoftCompositor::clear(std::uint32_t argb)
{
    ++target_->version;
    std::fill(target_->data(), target_->data() + target_->count(), argb);
}

void SoftCompositor::draw(TextureId tex, const DeviceVertex* vertices, int vertexCount, const int* indices,
                          int indexCount, BlendMode blend)
{
    if (vertices == nullptr || vertexCount <= 0)
        return;
    const SoftImage* image = nullptr;
    if (tex != kNoTexture) {
        image = find(tex);
        if (image == nullptr)
            return;
    }
    RasterLayer layer;
    if (!drawable(layer))
        return;
    ++target_->version;
    int count = indices != nullptr ? indexCount : vertexCount;
    // A trailing incomplete triangle is dropped: 8 indices draw as 6.
    count -= count % 3;
    if (count < 3)
        return;
    // All indices are checked before the first pixel is drawn, so one bad index skips the whole
    // call instead of leaving half of it.
    if (indices != nullptr)
        for (int i = 0; i < count; ++i)
            if (indices[i] < 0 || indices[i] >= vertexCount)
                return;
    const float h = static_cast<float>(target_->height);
    const float texW = image != nullptr ? static_cast<float>(image->width) : 1.0f;
    const float texH = image != nullptr ? static_cast<float>(image->height) : 1.0f;
    raster_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const DeviceVertex& v = vertices[i];
        RasterVertex& o = raster_[static_cast<std::size_t>(i)];
        o.x = v.position.x;
        // Positions count y upwards and rows count downwards: at height 100, y = 30 lands at 70.
        // Texture coordinates are scaled to texels, so u = 0.5 on a 64-wide image is 32.
        o.y = h - v.position.y;
        o.color = argb(v.color);
        // Plain colour has nothing to sample: coordinates that follow the position let a rectangle
        // of it be found as one.
        o.u = image != nullptr ? v.uv.x * texW : o.x;
        o.v = image != nullptr ? v.uv.y * texH : o.y;
    }
    const RasterTexture source = image != nullptr ? image->texture() : RasterTexture{};
    const RasterBlend m = mode(blend);
    const bool smooth = image == nullptr || image->smooth;
    auto index = [&](int k) { return indices != nullptr ? indices[k] : k; };
    // Whether the pair of triangles at t shares a corner with the pair before or after it: a piece
    // of a strip (a rail), whose neighbours may go as triangles and must sample as they do.
    auto linked = [&](int t) {
        for (int other : {t - 6, t + 6}) {
            if (other < 0 || other + 6 > count)
                continue;
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    if (index(t + a) == index(other + b))
                        return true;
        }
        return false;
    };
    int tri[6];
    for (int t = 0; t < count;) {
        // The pair is tried as a rectangle, then as a quad. If neither fits, only one triangle is
        // drawn and t moves by 3, so the second triangle may still pair with the one after it.
        if (t + 6 <= count) {
            for (int k = 0; k < 6; ++k)
                tri[k] = index(t + k);
            RasterRect r;
            if (SoftRaster::findRectangle(raster_.data(), tri, r, true)) {
                const std::uint32_t color = raster_[static_cast<std::size_t>(tri[0])].color;
                // drawStretched returns false when it has drawn nothing, and then the direct
                // stretch does the work. Plain colour and unsmoothed images skip the kept
                // pictures.
                if (image == nullptr || !smooth || !drawStretched(tex, *image, layer, r, color, m))
                    SoftRaster::stretch(layer, source, r, color, m, smooth);
                t += 6;
                continue;
            }
            // A lone parallelogram (a turned sprite, a particle) by spans; a strip's pieces stay
            // triangles, so the strip looks the same as the picture kept of it.
            int corner[4];
            if (SoftRaster::findQuad(raster_.data(), tri, corner) && !linked(t)) {
                SoftRaster::quad(layer, source, raster_[static_cast<std::size_t>(corner[0])],
                                 raster_[static_cast<std::size_t>(corner[1])],
                                 raster_[static_cast<std::size_t>(corner[2])],
                                 raster_[static_cast<std::size_t>(corner[3])], m);
                t += 6;
                continue;
            }
        }
        SoftRaster::triangle(layer, source, raster_[static_cast<std::size_t>(index(t))],
                             raster_[static_cast<std::size_t>(index(t + 1))],
                             raster_[static_cast<std::size_t>(index(t + 2))], m);
        t += 3;
    }
}

bool SoftCompositor::drawStretched(TextureId tex, const SoftImage& image, const RasterLayer& layer,
                                   const RasterRect& r, std::uint32_t color, RasterBlend blend)
{
    // Small ones cost little to filter; sizes within a pixel or so are copied 1:1 anyway.
    constexpr int kFrom = 4096;
    constexpr std::size_t kMostKept = 48;
    // The area test lets 64 by 64 through, as it equals 4096 exactly.
    if (r.dw * r.dh < kFrom || r.sw <= 0 || r.sh <= 0)
        return false;
    // The tolerance is one pixel or a hundredth of the drawn size, whichever is larger: at 300
    // wide, a source of 297 to 303 counts as equal.
    auto near = [](int d, int s) { return std::abs(d - s) <= std::max(1, d / 100); };
    if (near(r.dw, r.sw) && near(r.dh, r.sh))
        return false;
    Stretched* found = nullptr;
    for (Stretched& s : stretched_)
        if (s.texture == tex && s.sx == r.sx && s.sy == r.sy && s.sw == r.sw && s.sh == r.sh &&
            s.dw == r.dw && s.dh == r.dh && s.flipX == r.flipX && s.flipY == r.flipY) {
            found = &s;
            break;
        }
    if (found == nullptr) {
        // The first sighting only records the size, and the caller draws it directly. Once 48
        // entries exist, new sizes are not recorded until some are removed.
        if (stretched_.size() < kMostKept) {
            Stretched& s = stretched_.emplace_back();
            s.texture = tex;
            s.version = image.version;
            s.sx = r.sx;
            s.sy = r.sy;
            s.sw = r.sw;
            s.sh = r.sh;
            s.dw = r.dw;
            s.dh = r.dh;
            s.flipX = r.flipX;
            s.flipY = r.flipY;
            s.lastUsed = frame_;
        }
        return false;
    }
    if (found->version != image.version) { // the texture changed under it
        // The stale picture is dropped but the entry stays, to be rebuilt at a later draw if the
        // texture holds still. A texture that changes before every draw is thus never kept.
        found->version = image.version;
        keepSpare(std::move(found->picture.pixels));
        found->picture = SoftImage{};
        found->lastUsed = frame_;
        return false;
    }
    if (found->picture.width == 0) {
        // Steady means last seen in this frame or the one before: an entry last used in frame 10
        // gets its picture if drawn again in frame 10 or 11, while in frame 12 it only renews its
        // mark.
        const bool steady = found->lastUsed + 1 >= frame_;
        found->lastUsed = frame_;
        if (!steady)
            return false;
        // The stretch itself, untinted and replacing: what it would have blended, before the tint.
        SoftImage& p = found->picture;
        // The size is set first because count() depends on it. The buffer may be longer than that,
        // so rows are laid out by the picture's width.
        p.width = r.dw;
        p.height = r.dh;
        p.pixels = spareBuffer(p.count());
        const RasterLayer into{p.data(), p.width, p.width, p.height, 0, 0};
        SoftRaster::stretch(into, image.texture(), 0, 0, r.dw, r.dh, r.sx, r.sy, r.sw, r.sh, 0xFFFFFFFFu,
                            RasterBlend::Replace, r.flipX, r.flipY, true);
    }
    found->lastUsed = frame_;
    // Source and destination sizes are equal now, so this is a 1:1 copy that applies the tint and
    // blend. No flips are passed, as the picture already has them.
    SoftRaster::stretch(layer, found->picture.texture(), r.dx, r.dy, r.dw, r.dh, 0, 0, r.dw, r.dh, color,
                        blend);
    return true;
}

void SoftCompositor::endFrame()
{
    ++frame_;
    // A picture is kept a second past its last use; a size seen once (a bar that grows) only until
    // the next frame shows it was not held, so such sizes never crowd out the steady ones.
    constexpr std::uint64_t kIdle = 60, kUnheld = 2;
    auto idle = [&](const Stretched& s) {
        // For an entry last used in frame 10, the size alone goes when the counter reaches 13, and
        // a finished picture when it reaches 71.
        return s.lastUsed + (s.picture.width > 0 ? kIdle : kUnheld) < frame_;
    };
    // keepSpare takes the pixels but leaves the width, so idle gives the same answer again in the
    // erase below.
    for (Stretched& s : stretched_)
        if (idle(s))
            keepSpare(std::move(s.picture.pixels));
    stretched_.erase(std::remove_if(stretched_.begin(), stretched_.end(), idle), stretched_.end());
}

void SoftCompositor::keepSpare(PixelBuffer&& pixels)
{
    const std::size_t size = pixels.size();
    // Limits the size of one buffer, their number and their total. A refused buffer is not moved
    // from, so it stays with the caller and is freed there.
    if (size == 0 || size > kLargestSpare || spare_.size() >= kMostSpare ||
        sparePixels_ + size > kMostSparePixels)
        return;
    sparePixels_ += size;
    spare_.push_back(std::move(pixels));
}

PixelBuffer SoftCompositor::spareBuffer(std::size_t count)
{
    // The smallest that holds it, if it is not wastefully large; the stretch overwrites every pixel.
    std::size_t best = spare_.size();
    for (std::size_t i = 0; i < spare_.size(); ++i) {
        const std::size_t size = spare_[i].size();
        // At most four times the need: 5000 pixels may take a spare of up to 20000, leaving larger
        // ones for larger pictures.
        if (size >= count && size <= 4 * count && (best == spare_.size() || size < spare_[best].size()))
            best = i;
    }
    PixelBuffer buffer;
    if (best == spare_.size()) {
        buffer.resize(count);
        return buffer;
    }
    buffer = std::move(spare_[best]);
    // The total must shrink by the buffer's full size, which is what keepSpare added, and not by
    // count.
    sparePixels_ -= buffer.size();
    spare_[best] = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

int SoftCompositor::stretchedCount() const
{
    int n = 0;
    // Entries that only remember a size have a zero width and do not count.
    for (const Stretched& s : stretched_)
        n += s.picture.width > 0 ? 1 : 0;
    return n;
}

std::size_t SoftCompositor::stretchedPixels() const
{
    std::size_t n = 0;
    for (const Stretched& s : stretched_)
        n += s.picture.count();
    return n;
}

} // namespace platform
