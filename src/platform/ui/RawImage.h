#pragma once
// A picture drawn as it is, without slicing or filling: the texture of a render texture (what a
// camera draws into: a preview of the board, a spinning prize) or a named sprite, showing the part
// uvRect picks (0..1 across the texture, (0,0) its bottom-left). The owner of a render texture
// clears it here before releasing it.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDraw.h"

#include <string>

namespace platform {

class RenderTexture;
class Sprite;

class RawImage : public Graphic
{
public:
    void setTexture(const RenderTexture* texture);
    const RenderTexture* texture() const { return texture_; }
    // A sprite by name instead (looked up when drawn).
    void setSprite(const std::string& name) { spriteName_ = name; }
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; }

    // The quad for a rectangle (local units) and a uv rectangle: public for tests.
    static void buildMesh(UIMesh& out, const Rect& rect, const Rect& uv, Color color);
    void draw(UIDrawTarget& target, const UIDrawState& state) override;

private:
    const RenderTexture* texture_ = nullptr;
    std::string spriteName_;
    Rect uvRect_{0, 0, 1, 1};
    UIMesh mesh_;
};

} // namespace platform
