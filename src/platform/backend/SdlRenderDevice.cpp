/*
 * Draws triangles, loads images and renders text on SDL2, along one of two paths picked in the
 * constructor: calls to an SDL renderer, or, when SDL reports a software renderer, a
 * SoftCompositor that composes the frame in memory. Both paths share the ids in textures_, but on
 * the composed path an entry carries just the size, while the pixels live in the compositor under
 * the same id. Callers count y upwards, so the SDL path flips clips and vertices against the
 * height of the current target. A composed frame reaches SDL through the streaming texture frame_,
 * which can stay locked between frames as the compositor's screen memory. Text goes to the glyph
 * cache first and to SDL_ttf when the cache declines.
 */
#include "platform/backend/SdlRenderDevice.h"

#include "platform/engine/LoadLimits.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Clamps first, because converting a float outside the byte's range is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
Uint8 toByte(float v)
{
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color toSdl(Color c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

bool endsWithSvg(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    // Lower-cased so that "LOGO.SVG" matches too; the cast to unsigned char is needed because
    // tolower is undefined for negative values, which a plain char above 127 can be.
    for (char& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".svg";
}

// Copies a surface into an Image (straight-alpha RGBA), converting the format when needed.
bool surfaceToImage(SDL_Surface* surface, Image& out)
{
    if (surface == nullptr)
        return false;
    // The surface passed in stays the caller's to free. A converted copy belongs to this function
    // and is released below, which is why the two pointers are compared.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return false;
    out.resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, since a surface's pitch may be longer than width * 4 while the Image is written
    // as width * 4 bytes per row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    if (rgba != surface)
        SDL_FreeSurface(rgba);
    return true;
}

// A number at the start of an SVG length ("540", "540px", "12.5"); 0 for percentages and the rest.
float parseLength(const std::string& s)
{
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof stops at the first character it cannot read: "540px" leaves end at "px" and the unit
    // is ignored, while text without a number leaves end at the start. The 0 makes svgSize turn to
    // the viewBox.
    if (end == s.c_str() || (end != nullptr && *end == '%'))
        return 0;
    return v;
}

// Value of a quoted attribute in a tag, or empty when there is none. The space in front of the key
// keeps "width" from matching inside "stroke-width", so the tag's other white space must be turned
// into spaces beforehand, as svgSize does.
std::string attribute(const std::string& tag, const char* name)
{
    std::string key = std::string(" ") + name + "=";
    std::size_t pos = 0;
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        std::size_t q = pos + key.size();
        if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
            std::size_t close = tag.find(tag[q], q + 1);
            if (close != std::string::npos)
                return tag.substr(q + 1, close - q - 1);
        }
        // A match without a proper quoted value is skipped; moving pos past it lets the search go
        // on and guarantees that the loop ends.
        pos = q;
    }
    return {};
}

// The view size an SVG declares (width/height, else the viewBox).
bool svgSize(const std::string& path, int& w, int& h)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Only the first 4096 bytes are searched, so a file whose svg tag starts later reports no
    // size. The buffer is then cut to what was read, as a short file fills less of it.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = head.find("<svg");
    if (start == std::string::npos)
        return false;
    std::size_t end = head.find('>', start);
    // When the tag does not close within the bytes read, the attributes found up to there are
    // still used.
    std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // attribute() looks for a space before a name, so names that start on a new line or after a
    // tab become findable here.
    for (char& ch : tag)
        if (ch == '\n' || ch == '\r' || ch == '\t')
            ch = ' ';
    float fw = parseLength(attribute(tag, "width"));
    float fh = parseLength(attribute(tag, "height"));
    if (fw <= 0 || fh <= 0) {
        std::istringstream vb(attribute(tag, "viewBox"));
        float x = 0, y = 0, vw = 0, vh = 0;
        if (vb >> x >> y >> vw >> vh && vw > 0 && vh > 0) {
            // One given side keeps the view box's aspect.
            if (fw > 0) {
                // With viewBox "0 0 200 100" and width 50 the height becomes 50 * 100 / 200 = 25.
                fh = fw * vh / vw;
            } else if (fh > 0) {
                fw = fh * vw / vh;
            } else {
                fw = vw;
                fh = vh;
            }
        }
    }
    // Written as negations so that NaN, which strtof accepts as a number, is refused along with
    // zero and negative sizes.
    if (!(fw > 0) || !(fh > 0))
        return false;
    // A side past the limit is reported just past it (the float may not fit an int).
    constexpr float kPast = static_cast<float>(limits::MaxImageSide + 1);
    w = fw >= kPast ? limits::MaxImageSide + 1 : static_cast<int>(fw + 0.5f);
    h = fh >= kPast ? limits::MaxImageSide + 1 : static_cast<int>(fh + 0.5f);
    // A side below half a pixel rounds to 0 (0.4 + 0.5 = 0.9, cut to 0) and counts as no size.
    return w > 0 && h > 0;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : renderer_(renderer), logicalW_(logicalWidth), logicalH_(logicalHeight)
{
    // A failed start of SDL_ttf is not fatal: ttfStarted_ stays unset, font() then returns null
    // for every request, and the rest of the device works without text.
    if (TTF_Init() == 0)
        ttfStarted_ = true;
    else
        logf("render: no text: %s", TTF_GetError());
    // Slot 0 is the additive mode and slot 1 the multiplying one; drawGeometry picks them by these
    // positions.
    customBlend_[0] = SDL_BLENDMODE_ADD;
    customBlend_[1] = SDL_BLENDMODE_MUL;
    SDL_RendererInfo info{};
    // soft_ being set is what the other methods test to choose their path, so the choice made here
    // holds for the life of the device.
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        software_ = true;
        soft_ = std::make_unique<SoftCompositor>(logicalW_, logicalH_);
    }
}

// Order matters: the target is released before the textures go, the compositor lets go of the
// frame's memory before that is unlocked, and the fonts are closed before TTF_Quit. The renderer
// itself is not destroyed here.
SdlRenderDevice::~SdlRenderDevice()
{
    if (renderer_ != nullptr)
        SDL_SetRenderTarget(renderer_, nullptr);
    for (auto& [id, t] : textures_)
        if (t.texture != nullptr)
            SDL_DestroyTexture(t.texture);
    textures_.clear();
    // External screen memory means that frame_ is still locked from the last flushFrame and the
    // compositor points into it.
    if (soft_ != nullptr && soft_->screen().external != nullptr) {
        soft_->useScreenMemory(nullptr);
        SDL_UnlockTexture(frame_);
    }
    if (frame_ != nullptr)
        SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    for (FontEntry& e : fonts_)
        if (e.font != nullptr) {
            // The cache keeps the raw font pointer in its faces, so it has to drop the face while
            // the font is still open.
            glyphs_.forget(e.font);
            TTF_CloseFont(e.font);
        }
    fonts_.clear();
    if (ttfStarted_)
        TTF_Quit();
}

Vec2 SdlRenderDevice::outputSize() const
{
    return {static_cast<float>(logicalW_), static_cast<float>(logicalH_)};
}

SdlRenderDevice::Tex* SdlRenderDevice::find(TextureId id)
{
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

const SdlRenderDevice::Tex* SdlRenderDevice::find(TextureId id) const
{
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

// Textures hold ARGB8888, the screen's own order: copies between the two take SDL's fastest blitters.
const std::uint8_t* SdlRenderDevice::toDeviceOrder(const std::uint8_t* rgba, int width, int height,
                                                   int& pitch)
{
    // pitch works both ways: it comes in as the source's row length in bytes, where 0 or less
    // means tightly packed rows, and goes out as the length of the converted rows. The returned
    // pointer leads into convert_, so it holds only until the next conversion.
    const std::size_t srcPitch = static_cast<std::size_t>(pitch > 0 ? pitch : width * 4);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    convert_.resize(count);
    // R, G, B, A bytes to 0xAARRGGBB words: a byte swap of R and B, quicker than SDL's generic converter.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * srcPitch;
        rgbaRowToWords(in, convert_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                       width);
    }
    pitch = width * 4;
    return reinterpret_cast<const std::uint8_t*>(convert_.data());
}

TextureId SdlRenderDevice::createTexture(int width, int height, const std::uint8_t* rgba, int pitch)
{
    if (renderer_ == nullptr || width <= 0 || height <= 0)
        return kNoTexture;
    if (soft_ != nullptr) {
        // The id is taken from the counter only once the compositor has made the picture, so a
        // failed creation uses up no id.
        TextureId id = nextId_;
        SoftImage* image = soft_->create(id, width, height);
        if (image == nullptr)
            return kNoTexture;
        if (rgba != nullptr)
            SoftCompositor::upload(*image, 0, 0, width, height, rgba, pitch);
        ++nextId_;
        remember(id, Tex{nullptr, width, height, SDL_BLENDMODE_BLEND});
        return id;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t == nullptr) {
        logf("render: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (rgba != nullptr) {
        // toDeviceOrder replaces pitch with that of the converted rows, and SDL_UpdateTexture
        // needs that new value.
        const std::uint8_t* pixels = toDeviceOrder(rgba, width, height, pitch);
        if (pixels != nullptr)
            SDL_UpdateTexture(t, nullptr, pixels, pitch);
    } else {
        // SDL leaves a new texture's contents undefined, so one created without pixels is filled
        // with zeros and starts transparent.
        std::vector<std::uint8_t> zero(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                       0);
        SDL_UpdateTexture(t, nullptr, zero.data(), width * 4);
    }
    TextureId id = nextId_++;
    // The blend mode is recorded next to the texture so that drawGeometry can tell when it has to
    // change it; the value here must match the mode set on the texture above.
    remember(id, Tex{t, width, height, SDL_BLENDMODE_BLEND});
    return id;
}

// Stores the entry, preferably in a map node that destroyTexture set aside, which saves an
// allocation when textures come and go. Ids are handed out by counting nextId_ up, so the insert
// meets no entry with the same key.
void SdlRenderDevice::remember(TextureId id, const Tex& t)
{
    if (spareTextures_.empty()) {
        textures_[id] = t;
    } else {
        auto node = std::move(spareTextures_.back());
        spareTextures_.pop_back();
        node.key() = id;
        node.mapped() = t;
        textures_.insert(std::move(node));
    }
    stats_.texturesAlive = textures_.size();
}

bool SdlRenderDevice::updateTexture(TextureId tex, int x, int y, int width, int height,
                                    const std::uint8_t* rgba, int pitch)
{
    Tex* t = find(tex);
    if (t == nullptr || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    if (soft_ != nullptr) {
        // The compositor takes the RGBA bytes directly; the conversion to device order is needed
        // for SDL textures only.
        SoftImage* image = soft_->find(tex);
        return image != nullptr && SoftCompositor::upload(*image, x, y, width, height, rgba, pitch);
    }
    SDL_Rect r{x, y, width, height};
    const std::uint8_t* pixels = toDeviceOrder(rgba, width, height, pitch);
    return pixels != nullptr && SDL_UpdateTexture(t->texture, &r, pixels, pitch) == 0;
}

TextureId SdlRenderDevice::createRenderTarget(int width, int height)
{
    if (renderer_ == nullptr || width <= 0 || height <= 0)
        return kNoTexture;
    if (soft_ != nullptr)
        return createTexture(width, height, nullptr); // every picture can be drawn into there
    // SDL accepts only textures made with target access as render targets, so those from
    // createTexture cannot serve as one on this path.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (t == nullptr) {
        logf("render: cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = nextId_++;
    remember(id, Tex{t, width, height, SDL_BLENDMODE_BLEND});
    // Starts transparent.
    TextureId previous = target_;
    // SDL clears whatever is the current target, so the new texture becomes it for a moment and
    // the caller's target is put back afterwards. remember() has to come first, because
    // setRenderTarget looks the id up in textures_.
    if (setRenderTarget(id)) {
        clear(Color::clear());
        setRenderTarget(previous);
    }
    return id;
}

void SdlRenderDevice::destroyTexture(TextureId tex)
{
    auto it = textures_.find(tex);
    if (it == textures_.end())
        return;
    // Drawing goes back to the screen while the texture still exists, so neither the renderer nor
    // target_ is left pointing at a destroyed one.
    if (target_ == tex)
        setRenderTarget(kNoTexture);
    if (it->second.texture != nullptr)
        SDL_DestroyTexture(it->second.texture);
    if (soft_ != nullptr)
        soft_->destroy(tex);
    // The node is taken out whole rather than erased, so remember() can use it again. At most
    // kMostSpareTextures are kept; beyond that the node is freed when it goes out of scope.
    auto node = textures_.extract(it);
    if (spareTextures_.size() < kMostSpareTextures) {
        if (spareTextures_.capacity() == 0)
            spareTextures_.reserve(kMostSpareTextures);
        spareTextures_.push_back(std::move(node));
    }
    stats_.texturesAlive = textures_.size();
}

bool SdlRenderDevice::resizeTexture(TextureId tex, int width, int height)
{
    Tex* t = find(tex);
    if (t == nullptr || soft_ == nullptr || width <= 0 || height <= 0)
        return false; // a GPU texture keeps its size
    // The compositor goes first: if it refuses, the recorded size stays as it was and still
    // matches the picture.
    if (!soft_->resize(tex, width, height))
        return false;
    t->width = width;
    t->height = height;
    return true;
}

bool SdlRenderDevice::textureSize(TextureId tex, int& width, int& height) const
{
    const Tex* t = find(tex);
    if (t == nullptr)
        return false;
    width = t->width;
    height = t->height;
    return true;
}

void SdlRenderDevice::setTextureSmooth(TextureId tex, bool smooth)
{
    if (soft_ != nullptr) {
        if (SoftImage* image = soft_->find(tex))
            image->smooth = smooth;
        return;
    }
    if (Tex* t = find(tex))
        SDL_SetTextureScaleMode(t->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Has an effect on the composed path only; with SDL textures the call does nothing.
void SdlRenderDevice::discardTextureArea(TextureId tex, int x, int y, int width, int height)
{
    if (soft_ != nullptr)
        soft_->discard(tex, x, y, width, height);
}

bool SdlRenderDevice::imageSize(const std::string& path, int& width, int& height)
{
    // The size of an SVG comes from its header without rasterising. An SVG that declares no usable
    // size, and every other format, is decoded in full below just to learn its size, which costs
    // about as much as loading it.
    if (endsWithSvg(path) && svgSize(path, width, height))
        return true;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr)
        return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool SdlRenderDevice::loadImage(const std::string& path, int width, int height, Image& out)
{
    SDL_Surface* surface = nullptr;
    if (endsWithSvg(path)) {
        int nw = 0, nh = 0;
        // A side of 0 or less means "work it out". With both open the declared size is used; with
        // one open it follows the aspect: a 200 x 100 drawing asked for at height 50 gets width
        // 200 * 50 / 100 = 100. The floor of 1 keeps a very thin drawing from rounding down to
        // nothing.
        if ((width <= 0 || height <= 0) && svgSize(path, nw, nh)) {
            if (width <= 0 && height <= 0) {
                width = nw;
                height = nh;
            } else if (width <= 0) {
                width = std::max(1, nw * height / nh);
            } else {
                height = std::max(1, nh * width / nw);
            }
        }
        // A declared size past the limit (a damaged header) would need gigabytes of pixels and
        // brings the rasteriser down: refused here, at the one place every image is loaded.
        if (width > limits::MaxImageSide || height > limits::MaxImageSide ||
            ((width <= 0 || height <= 0) && (nw > limits::MaxImageSide || nh > limits::MaxImageSide))) {
            logf("render: %s is larger than %d pixels a side; not loaded", path.c_str(),
                 limits::MaxImageSide);
            return false;
        }
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw == nullptr)
            return false;
        // Rasterised straight at the wanted size, which stays sharper than scaling a bitmap. A
        // side still unknown is passed as 0 and left to SDL_image, which does not close the
        // stream, hence the close that follows.
        surface = IMG_LoadSizedSVG_RW(rw, std::max(0, width), std::max(0, height));
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load(path.c_str());
        // Bitmaps are scaled only when both sides are given; with one or none the picture keeps
        // its own size.
        if (surface != nullptr && width > 0 && height > 0 && (surface->w != width || surface->h != height)) {
            // SDL_SoftStretchLinear needs both surfaces to be 32-bit and of the same format, so
            // the source is converted before it is stretched.
            SDL_Surface* src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            // On success dst takes the place of surface and is set to null, so the clean-up below
            // does not free it; SDL_FreeSurface ignores null. If any step fails, the picture is
            // returned unscaled, so callers should read the size from the Image.
            if (src != nullptr && dst != nullptr && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0) {
                SDL_FreeSurface(surface);
                surface = dst;
                dst = nullptr;
            }
            SDL_FreeSurface(src);
            SDL_FreeSurface(dst);
        }
    }
    if (surface == nullptr)
        return false;
    bool ok = surfaceToImage(surface, out);
    SDL_FreeSurface(surface);
    if (ok)
        ++stats_.imageLoads;
    return ok;
}

bool SdlRenderDevice::savePng(const Image& image, const std::string& path)
{
    if (image.empty())
        return false;
    // The surface borrows the image's pixels without copying them, and freeing it leaves them
    // alone. The const_cast only satisfies SDL's signature, as saving reads them.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// target_ changes only after the back end has accepted the new target, so a failed call leaves the
// old one in force in both places. kNoTexture selects the screen.
bool SdlRenderDevice::setRenderTarget(TextureId target)
{
    if (renderer_ == nullptr)
        return false;
    if (soft_ != nullptr) {
        if (!soft_->setTarget(target))
            return false;
        target_ = target;
        return true;
    }
    SDL_Texture* t = nullptr;
    if (target != kNoTexture) {
        Tex* tex = find(target);
        if (tex == nullptr)
            return false;
        t = tex->texture;
    }
    if (SDL_SetRenderTarget(renderer_, t) != 0)
        return false;
    target_ = target;
    return true;
}

// Falls back to the logical screen size when no texture is the target. Clips and vertices are
// flipped against this height, so they depend on the target set at the time of the call.
Vec2 SdlRenderDevice::targetSize() const
{
    if (const Tex* t = find(target_))
        return {static_cast<float>(t->width), static_cast<float>(t->height)};
    return outputSize();
}

void SdlRenderDevice::setClipRect(const Rect* clip)
{
    if (renderer_ == nullptr)
        return;
    if (soft_ != nullptr) {
        soft_->setClip(clip);
        return;
    }
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL counts y downwards, so the clip's top edge becomes the smaller y: in a target 100 high,
    // y 10 with height 20 covers rows 70 to 90. Edges are rounded rather than sizes, so clips that
    // share an edge meet without a gap or overlap: x 0.4 with width 1.2 gives edges 0 and 2.
    float h = targetSize().y;
    int x0 = static_cast<int>(std::floor(clip->x + 0.5f));
    int x1 = static_cast<int>(std::floor(clip->x + clip->w + 0.5f));
    int y0 = static_cast<int>(std::floor(h - (clip->y + clip->h) + 0.5f));
    int y1 = static_cast<int>(std::floor(h - clip->y + 0.5f));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as none; clip to a pixel outside the target instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::clear(Color color)
{
    if (renderer_ == nullptr)
        return;
    if (soft_ != nullptr) {
        soft_->clear(SoftCompositor::argb(color));
        return;
    }
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawGeometry(TextureId tex, const DeviceVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, BlendMode blend)
{
    if (renderer_ == nullptr || vertices == nullptr || vertexCount <= 0)
        return;
    if (soft_ != nullptr) {
        soft_->draw(tex, vertices, vertexCount, indices, indexCount, blend);
        ++stats_.drawCalls;
        return;
    }
    SDL_Texture* t = nullptr;
    Tex* found = nullptr;
    if (tex != kNoTexture) {
        // An id that is no longer known draws nothing, rather than falling through to untextured
        // triangles.
        found = find(tex);
        if (found == nullptr)
            return;
        t = found->texture;
        int mode = blend == BlendMode::Alpha      ? SDL_BLENDMODE_BLEND
                   : blend == BlendMode::Additive ? customBlend_[0]
                   : blend == BlendMode::Multiply ? customBlend_[1]
                                                  : SDL_BLENDMODE_NONE;
        // SDL is told about the mode only when it differs from the one recorded for this texture,
        // so both have to be changed together.
        if (found->blend != mode) {
            SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(mode));
            found->blend = mode;
        }
    } else {
        // Geometry without a texture takes its blending from the renderer's draw blend mode, so
        // the mode is set there instead.
        int mode = blend == BlendMode::Alpha      ? SDL_BLENDMODE_BLEND
                   : blend == BlendMode::Additive ? customBlend_[0]
                   : blend == BlendMode::Multiply ? customBlend_[1]
                                                  : SDL_BLENDMODE_NONE;
        SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
    }
    float h = targetSize().y;
    // True means that the quad has been dealt with; false means that nothing was drawn and the
    // triangles below must do it.
    if (t != nullptr && drawAsRect(t, vertices, vertexCount, indices, indexCount, h))
        return;
    // vertices_ is kept between calls, so after the largest batch so far it needs no further
    // allocation.
    vertices_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const DeviceVertex& v = vertices[i];
        SDL_Vertex& o = vertices_[static_cast<std::size_t>(i)];
        o.position = {v.position.x, h - v.position.y};
        o.color = toSdl(v.color);
        o.tex_coord = {v.uv.x, v.uv.y};
    }
    // Without indices SDL takes the vertices in order, three to a triangle, and the index count
    // has to be 0.
    SDL_RenderGeometry(renderer_, t, vertices_.data(), vertexCount, indices,
                       indices != nullptr ? indexCount : 0);
    ++stats_.drawCalls;
}

// Axis-aligned textured quads of one colour (most sprites) go through RenderCopy: the software
// renderer copies rectangles several times faster than it fills triangles.
bool SdlRenderDevice::drawAsRect(SDL_Texture* t, const DeviceVertex* v, int vertexCount, const int* indices,
                                 int indexCount, float targetHeight)
{
    if (vertexCount != 4 || indexCount != 6 || indices == nullptr)
        return false;
    for (int i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] > 3)
            return false;
    // The two triangles must cover the quad: together they use all four corners.
    int seen = 0;
    // Each index sets one bit: 0 1 2 2 3 0 gives 1 + 2 + 4 + 8 = 15, all four corners, while 0 1 2
    // 2 1 0 gives only 7 and is left to the triangle path.
    for (int i = 0; i < 6; ++i)
        seen |= 1 << indices[i];
    if (seen != 15)
        return false;
    // The copy tints the whole rectangle with a single colour, so one differing corner (a
    // gradient) rules it out.
    const Color& c = v[0].color;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        if (!(v[i].color == c))
            return false;
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // Positions count as equal within a thousandth of a pixel, which absorbs float error from
    // transforms.
    constexpr float eps = 1e-3f;
    float u[2] = {0, 0}, w[2] = {0, 0}; // uv at the min and max corner
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = v[i].position;
        bool atMinX = std::fabs(p.x - minX) < eps, atMaxX = std::fabs(p.x - maxX) < eps;
        bool atMinY = std::fabs(p.y - minY) < eps, atMaxY = std::fabs(p.y - maxY) < eps;
        if ((!atMinX && !atMaxX) || (!atMinY && !atMaxY))
            return false; // rotated or skewed
        // Index 0 stands for the left or bottom edge and 1 for the right or top one, so u and w
        // end up holding the texture coordinate found at each edge, whatever order the vertices
        // came in.
        int ix = atMinX ? 0 : 1, iy = atMinY ? 0 : 1;
        // u may depend on x only and v on y only.
        if (haveU[ix] && std::fabs(u[ix] - v[i].uv.x) > 1e-5f)
            return false;
        if (haveV[iy] && std::fabs(w[iy] - v[i].uv.y) > 1e-5f)
            return false;
        u[ix] = v[i].uv.x;
        w[iy] = v[i].uv.y;
        haveU[ix] = haveV[iy] = true;
    }
    if (maxX - minX < eps || maxY - minY < eps)
        return true; // nothing to draw
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0)
        return false;
    // Texture coordinates become texels: u from 0.25 to 0.5 on a texture 64 wide covers texels 16
    // to 32. The smaller value goes first, since a source rectangle cannot run backwards;
    // mirroring is passed on as a flip further down.
    float su0 = std::min(u[0], u[1]) * tw, su1 = std::max(u[0], u[1]) * tw;
    float sv0 = std::min(w[0], w[1]) * th, sv1 = std::max(w[0], w[1]) * th;
    // Source rectangles are whole pixels; anything finer goes through the triangle path.
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-2f; };
    // A start of 0.26 on that texture is texel 16.64 and is refused, because rounding it would
    // shift the picture. Sources thinner than one texel are left to the triangles as well.
    if (!whole(su0) || !whole(su1) || !whole(sv0) || !whole(sv1) || su1 - su0 < 1 || sv1 - sv0 < 1)
        return false;
    SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                 static_cast<int>(std::lround(su1 - su0)), static_cast<int>(std::lround(sv1 - sv0))};
    // SDL wants the top edge, which is the quad's largest y: with a target 100 high, a quad from y
    // 10 to 30 lands at 70 with height 20.
    SDL_FRect dst{minX, targetHeight - maxY, maxX - minX, maxY - minY};
    int flip = SDL_FLIP_NONE;
    if (u[0] > u[1])
        flip |= SDL_FLIP_HORIZONTAL;
    // Texture v grows downwards, screen y upwards: the picture is upright when v at the bottom is larger.
    if (w[0] < w[1])
        flip |= SDL_FLIP_VERTICAL;
    SDL_Color col = toSdl(c);
    // The tint is state of the texture, not of the copy, so it is set back to neutral afterwards
    // and does not carry over into later use.
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    ++stats_.drawCalls;
    return true;
}

// The composed frame goes to SDL in one texture update and one copy; the renderer's own output
// (a window, letterboxed to the logical size, or an offscreen surface) is SDL's to scale.
bool SdlRenderDevice::flushFrame()
{
    SoftImage& screen = soft_->screen();
    if (screen.width <= 0 || screen.height <= 0)
        return false;
    // Created at the first flush, with the size of the compositor's screen, and kept until the
    // device is destroyed.
    if (frame_ == nullptr) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   screen.width, screen.height);
        if (frame_ == nullptr) {
            logf("render: cannot create the frame: %s", SDL_GetError());
            return false;
        }
        // The frame is already fully composed, so it replaces what is in the output instead of
        // blending by its alpha.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    // With its own memory the compositor's pixels have to be uploaded. With borrowed memory they
    // already lie in the locked texture, and unlocking it hands them over; the texture must be
    // unlocked before it can be copied.
    if (screen.external == nullptr)
        SDL_UpdateTexture(frame_, nullptr, screen.pixels.data(), screen.width * 4);
    else
        SDL_UnlockTexture(frame_);
    int w = 0, h = 0;
    // The clear is needed only when the output differs in size from the frame, as the copy may
    // then leave bars at the sides.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != screen.width || h != screen.height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255); // the letterbox
        SDL_RenderClear(renderer_);
    }
    const bool ok = SDL_RenderCopy(renderer_, frame_, nullptr, nullptr) == 0;
    // The software renderer's streaming texture hands out its own pixels, kept between locks: the
    // next frame is composed straight into them and saves a copy.
    void* pixels = nullptr;
    int pitch = 0;
    // The memory is taken over only if its rows are packed (a screen 640 wide needs a pitch of
    // 2560) and, once it is in use, only if the address has not changed. The lock is then held
    // until the next flush or the destructor.
    if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) == 0 && pitch == screen.width * 4 &&
        (screen.external == nullptr || screen.external == pixels)) {
        soft_->useScreenMemory(static_cast<std::uint32_t*>(pixels));
    } else {
        // A non-null pointer shows that the lock succeeded but the memory did not fit, so the lock
        // is given back before the compositor is told to stop using external memory. The next
        // flush then uploads the pixels again.
        if (pixels != nullptr)
            SDL_UnlockTexture(frame_);
        soft_->useScreenMemory(nullptr);
    }
    return ok;
}

void SdlRenderDevice::present()
{
    if (renderer_ == nullptr)
        return;
    if (soft_ != nullptr) {
        // The composed frame has to be in the renderer before SDL_RenderPresent shows it, and the
        // compositor's frame is ended only after it was copied out. On the SDL path the draw calls
        // already went to the renderer.
        flushFrame();
        soft_->endFrame();
    }
    SDL_RenderPresent(renderer_);
}

// Reads the current target, or the screen when there is none. Read the screen before present():
// SDL treats the contents of its back buffer as invalid after presenting.
bool SdlRenderDevice::readPixels(Image& out)
{
    if (renderer_ == nullptr)
        return false;
    if (soft_ != nullptr) {
        if (target_ != kNoTexture) {
            const SoftImage* image = soft_->find(target_);
            if (image == nullptr)
                return false;
            SoftCompositor::download(*image, out);
            return true;
        }
        // When the output has exactly the size of the composed screen, the compositor's own pixels
        // are the answer and nothing needs to go through SDL.
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow == soft_->screen().width &&
            oh == soft_->screen().height) {
            SoftCompositor::download(soft_->screen(), out);
            return true;
        }
        if (!flushFrame()) // scaled to a window: read all of it, letterbox included
            return false;
    }
    Vec2 size = targetSize();
    // For a texture target this size stands. For the screen it is replaced by the real output
    // size, which may differ from the logical one, so callers should take the size from the Image.
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // The screen may be scaled to a window: read all of the output (letterbox included). SDL cuts the
    // rectangle to the viewport and places what it reads inside the buffer, so it never overflows.
    if (target_ == kNoTexture && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return false;
    if (w <= 0 || h <= 0)
        return false;
    out.resize(w, h);
    SDL_Rect r{0, 0, w, h};
    return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

// Opens each combination of file, size and outline once. The outline is a setting of the SDL_ttf
// font itself, so an outlined face needs a font of its own. The pointers belong to fonts_ and are
// closed in the destructor; callers must not close them and must expect null.
TTF_Font* SdlRenderDevice::font(const std::string& file, int pixelSize, int outline)
{
    if (!ttfStarted_ || file.empty() || pixelSize <= 0)
        return nullptr;
    for (const FontEntry& e : fonts_)
        if (e.pixelSize == pixelSize && e.outline == outline && e.file == file)
            return e.font;
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (f == nullptr) {
        logf("render: cannot open font %s: %s", file.c_str(), TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    fonts_.push_back({file, pixelSize, outline, f}); // a failure is remembered too, so it is logged once
    return f;
}

bool SdlRenderDevice::renderText(const TextStyle& style, const std::string& utf8, Image& out)
{
    if (utf8.empty())
        return false;
    TTF_Font* fill = font(style.fontFile, style.pixelSize, 0);
    if (fill == nullptr)
        return false;
    TTF_Font* outlined = style.outline > 0 ? font(style.fontFile, style.pixelSize, style.outline) : nullptr;
    auto rgba = [](Color c) {
        const SDL_Color s = toSdl(c);
        return SdlGlyphCache::Rgba{s.r, s.g, s.b, s.a};
    };
    // The cache is tried only if the outline font, when one is wanted, could be opened. Otherwise
    // the code below draws the fill alone, so the text still appears, without its outline.
    if ((style.outline <= 0 || outlined != nullptr) &&
        glyphs_.render(style.fontFile, fill, rgba(style.color), outlined, style.outline,
                       rgba(style.outlineColor), utf8, out)) {
        ++stats_.textRasterised;
        return true;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(fill, utf8.c_str(), toSdl(style.color));
    if (text == nullptr)
        return false;
    if (style.outline > 0) {
        TTF_Font* wide = font(style.fontFile, style.pixelSize, style.outline);
        SDL_Surface* back =
            wide != nullptr ? TTF_RenderUTF8_Blended(wide, utf8.c_str(), toSdl(style.outlineColor)) : nullptr;
        if (back != nullptr) {
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            // An outline widens the text on every side, so the fill is shifted by that much to sit
            // in the middle: with an outline of 2 it starts at 2, 2.
            SDL_Rect at{style.outline, style.outline, text->w, text->h};
            SDL_BlitSurface(text, nullptr, back, &at);
            // The outlined surface now holds both layers and takes over the name text, so the
            // single free at the end covers either case.
            SDL_FreeSurface(text);
            text = back;
        }
    }
    bool ok = surfaceToImage(text, out);
    SDL_FreeSurface(text);
    if (ok)
        ++stats_.textRasterised;
    return ok;
}

bool SdlRenderDevice::measureText(const std::string& fontFile, int pixelSize, const std::string& utf8,
                                  int& width, int& height)
{
    // Measured with the plain face, so the room an outline adds is not part of the result.
    TTF_Font* f = font(fontFile, pixelSize, 0);
    if (f == nullptr)
        return false;
    // An empty string still gets the height of a line, so a blank line keeps its place in a
    // layout.
    if (utf8.empty()) {
        width = 0;
        height = TTF_FontHeight(f);
        return true;
    }
    // The same order as in renderText, cache first and SDL_ttf second, so that the measured size
    // agrees with what gets drawn.
    if (glyphs_.measure(fontFile, f, utf8, width, height))
        return true;
    return TTF_SizeUTF8(f, utf8.c_str(), &width, &height) == 0;
}

int SdlRenderDevice::fontLineSkip(const std::string& fontFile, int pixelSize)
{
    TTF_Font* f = font(fontFile, pixelSize, 0);
    // Without a font the pixel size stands in for the line distance, so layouts still get a usable
    // number.
    return f != nullptr ? TTF_FontLineSkip(f) : pixelSize;
}

int SdlRenderDevice::fontAscent(const std::string& fontFile, int pixelSize)
{
    TTF_Font* f = font(fontFile, pixelSize, 0);
    // Without a font the ascent is estimated as four fifths of the size: 20 pixels give 16.
    return f != nullptr ? TTF_FontAscent(f) : pixelSize * 4 / 5;
}

} // namespace platform
