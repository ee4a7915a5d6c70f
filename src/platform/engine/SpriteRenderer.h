#pragma once
// SpriteRenderer: one sprite on a quad at the object's transform, its pivot at the origin.
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

#include <string>

namespace platform {

enum class SpriteDrawMode
{
    Simple, // the sprite's own world size, or size() when set
    Sliced, // nine-slice to size() (borders keep their world size)
};

class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : name_(std::move(spriteName)) {}

    // By name, looked up in the sprite library when first drawn ("" for none).
    void setSprite(const std::string& name);
    // A sprite from anywhere (a render texture, a made image); clears the name, but for a vector
    // sprite of the library, which is then drawn by its name at the size it covers.
    void setSprite(const Sprite* sprite);
    const std::string& spriteName() const { return name_; }
    // The sprite drawn last (nullptr before the first draw, or when missing).
    const Sprite* sprite() const { return sprite_; }
    // Looks the name up now (for code that needs the sprite's size before drawing).
    const Sprite* resolve(SpriteLibrary& library);

    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }
    // World size before the transform's scale; {0,0} uses the sprite's own.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    SpriteDrawMode drawMode() const { return mode_; }
    void setDrawMode(SpriteDrawMode m) { mode_ = m; }
    // Draws the sprite's grey (luminance) variant.
    bool grey() const { return grey_; }
    void setGrey(bool on) { grey_ = on; }
    // SVG sprites by name are rasterised at the size they cover on screen (while that size keeps
    // changing, in steps, each size once) instead of at their natural size. On by default.
    bool autoResolution() const { return autoResolution_; }
    void setAutoResolution(bool on) { autoResolution_ = on; }

    void draw(DrawContext& ctx) override;
    // Rasterises now, before it first shows, the sizes drawing it at `pixelsPerUnit` will take: the
    // one it covers as it stands and the steps a shrink from there passes through (a cleared ball
    // falling away).
    void prepare(SpriteLibrary& library, float pixelsPerUnit);

private:
    // The raster of a step (a half octave of the natural size) the covered height falls in.
    const Sprite* stepRaster(SpriteLibrary& library, int step);
    // The pixels of a step's raster.
    void stepSize(int step, int& width, int& height) const;
    // Described once; whether it is a vector sprite (rasterised at the size it is drawn).
    bool describedVector(SpriteLibrary& library);
    // The pixels a world size covers at this scale.
    void coveredPixels(Vec2 worldSize, float pixelsPerUnit, int& width, int& height) const;
    static int stepOf(int height, int naturalHeight);
    std::string name_;
    const Sprite* sprite_ = nullptr;   // drawn last
    const Sprite* natural_ = nullptr;  // the name at its natural size
    const Sprite* explicit_ = nullptr; // set by pointer
    SpriteInfo info_;                  // of the name, once looked up
    bool described_ = false;
    int lastWidth_ = 0, lastHeight_ = 0; // pixels covered in the last frame
    int steadyFrames_ = 0;               // frames it has covered them
    bool flipX_ = false, flipY_ = false, grey_ = false, autoResolution_ = true;
    Vec2 size_{};
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
};

} // namespace platform
