/*
 * Draws a single textured quad over the object's rectangle. draw() settles the colour and the
 * sprite, has buildMesh() fill the reused mesh_ in local units, then moves the vertices through
 * localToWorld() and hands the mesh to the target.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/RenderSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RawImage::setTexture(const RenderTexture* texture)
{
    texture_ = texture;
}

void RawImage::buildMesh(UIMesh& out, const Rect& r, const Rect& uv, Color c)
{
    out.clear();
    if (r.w <= 0 || r.h <= 0)
        return;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    out.addQuad(UIVertex{{x0, y0}, {u0, v0}, c}, UIVertex{{x0, y1}, {u0, v1}, c},
                UIVertex{{x1, y1}, {u1, v1}, c}, UIVertex{{x1, y0}, {u1, v0}, c});
}

void RawImage::draw(UIDrawTarget& target, const UIDrawState& state)
{
    Color c = drawColor();
    c.a *= state.alpha;
    if (c.a <= 0)
        return;
    // A render texture goes first; the named sprite is looked up when there is no texture or its
    // sprite is null.
    const Sprite* s = texture_ != nullptr ? texture_->sprite() : nullptr;
    if (s == nullptr && !spriteName_.empty() && target.sprites() != nullptr)
        s = target.sprites()->get(spriteName_);
    // With neither source set the draw goes on with a null sprite; a source that is set but not
    // ready draws nothing.
    if (s == nullptr && (texture_ != nullptr || !spriteName_.empty()))
        return; // nothing to show yet
    RectTransform& rt = rectTransform();
    buildMesh(mesh_, rt.rect(), uvRect_, c);
    if (mesh_.empty())
        return;
    Mat4 m = gameObject().transform().localToWorld();
    for (auto& v : mesh_.vertices)
        v.position = m.transformPoint({v.position, 0}).xy();
    target.drawMesh(mesh_, s, false);
}

} // namespace platform
