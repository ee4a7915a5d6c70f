#pragma once
// An image of the UI: a sprite (by name from the sprite library, or given) drawn into the
// rectangle, tinted by its colour. Simple stretches it (optionally keeping its aspect); Sliced keeps
// the sprite's nine-slice borders at their size; Filled shows a part of it (a bar or a clock hand
// sweep) given by fillAmount. Without a sprite the colour fills the rectangle.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDraw.h"

#include <string>

namespace platform {

class Sprite;

enum class ImageType
{
    Simple,
    Sliced,
    Filled,
};

enum class FillMethod
{
    Horizontal, // origin 0 left, 1 right
    Vertical,   // origin 0 bottom, 1 top
    Radial90,   // about a corner: origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    Radial180,  // about an edge's middle: origin 0 bottom, 1 left, 2 top, 3 right
    Radial360,  // about the centre, starting toward: origin 0 bottom, 1 right, 2 top, 3 left
};

class UIImage : public Graphic
{
public:
    UIImage() = default;

    // By name, looked up when drawn ("" for none).
    void setSprite(const std::string& name);
    // A sprite from anywhere (a render texture's); clears the name.
    void setSprite(const Sprite* sprite);
    const std::string& spriteName() const { return spriteName_; }
    // The sprite drawn last (or the one given).
    const Sprite* sprite() const { return sprite_; }
    bool hasSprite() const { return explicit_ != nullptr || !spriteName_.empty(); }

    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a) { fillAmount_ = clamp01(a); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    // The grey material: the sprite drawn in luminance (locked buttons).
    bool grey() const { return grey_; }
    void setGrey(bool on) { grey_ = on; }
    // Sizes the rectangle to the sprite's natural size (needs the sprite library).
    void setNativeSize(SpriteLibrary& library);

    // The mesh for a rectangle (local units) and a sprite's natural size and borders, before the
    // transform: public for tests.
    static void buildMesh(UIMesh& out, const Rect& rect, Vec2 pivot, Color color, ImageType type,
                          FillMethod method, int origin, float amount, bool clockwise, bool fillCenter,
                          bool preserveAspect, Vec2 spriteSize, const float border[4]);

    void draw(UIDrawTarget& target, const UIDrawState& state) override;

private:
    const Sprite* resolve(UIDrawTarget& target, float scale);

    std::string spriteName_;
    const Sprite* sprite_ = nullptr;
    const Sprite* explicit_ = nullptr;
    float resolvedScale_ = 0;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    bool grey_ = false;
    UIMesh mesh_; // scratch, kept between frames
};

} // namespace platform
