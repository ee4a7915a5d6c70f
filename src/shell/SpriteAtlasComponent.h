#pragma once
// The shared sprites, ball surfaces, rail strips and small templates the game looks up by name or
// index: ball covers and board marks, item icons, seats and grass of each area, bullet trails and
// rule markers.
#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Sprite;
class SpriteLibrary;
class RenderTexture;
class ParticleEmitter;
} // namespace platform

class SpriteAtlasComponent : public platform::FrameworkComponent
{
public:
    // Ball surface textures, index t - 1 for colour type t, index 6 for lava.
    static constexpr const char* BallMaterialNames[7] = {
        "ball_blue_surface",   "ball_green_surface",  "ball_red_surface", "ball_orange_surface",
        "ball_yellow_surface", "ball_purple_surface", "ball_lava_surface"};

    const platform::Sprite* GetBallBoard(std::string_view name) const;
    const platform::Sprite* GetItemSprite(const std::string& name) const;
    const platform::Sprite* GetItemSprite(int itemId) const;
    const platform::Sprite* GetSingleCoinSprite() const { return GetItemSprite(std::string("SingleCoin")); }
    // The surface texture a ball of that colour type rolls with (nullptr outside 1 ... 6).
    const platform::Sprite* GetBallMaterial(int typeId) const;
    const platform::Sprite* GetLavaBallMaterial() const;
    // The strip the rail of an area is drawn with.
    const platform::Sprite* GetRailMaterial(int areaId) const;
    // "seat_1" ... "seat_6" and "cross_1" ... "cross_6" for areas 1 ... 6, none otherwise.
    const platform::Sprite* GetSeatSprite(int areaId) const;
    const platform::Sprite* GetCrossSprite(int areaId) const;
    platform::RenderTexture* GetMapRenderTexture() const { return _mapRender; }
    void SetMapRenderTexture(platform::RenderTexture* texture) { _mapRender = texture; }

    // Small objects made from templates, each an instance of its own at (-100, -100, -100) with no
    // rotation and unit scale, for the caller to parent and hand back with ReleaseMarker: the light bug
    // riding on a ball (its glow at "lightbug_ball/Glow"), the trail of a fired ball (nullptr for a type
    // without one) and the marker of a chain rule (Slow, Pause or Back; any other rule throws
    // GameFrameworkException). Instances handed back are parked and served again, their particles
    // started afresh, so a shot or a marker makes nothing new once play has warmed them.
    platform::GameObject* GetLightBug() const;
    platform::GameObject* GetBulletTail(int ballTypeId) const;
    platform::GameObject* GetRuleEffect(EffectRuleType ruleType) const;
    // Parks a marker made above (destroys any other object).
    void ReleaseMarker(platform::GameObject& marker) const;
    // Their template assets; empty where there is none.
    static std::string LightBugTemplate();
    static std::string BulletTailTemplate(int ballTypeId);
    static std::string RuleEffectTemplate(EffectRuleType ruleType);

    // The ItemType's name ("Freeze" for ItemType::Freeze), empty outside the enumeration.
    static std::string ItemTypeName(int itemId);
    static std::string BulletTailSpriteName(int ballTypeId);

private:
    // The markers of one template: every instance made, and those parked.
    struct MarkerPool
    {
        std::vector<platform::ObjectRef> made, parked;
    };
    static constexpr int kLightBugMarker = 0, kFirstTailMarker = 1, kFirstRuleMarker = 8, kMarkerKinds = 11;
    const platform::Sprite* sprite(std::string_view name) const;
    platform::GameObject* takeMarker(int kind, const std::string& asset) const;
    platform::GameObject* instantiate(const std::string& asset) const;
    platform::RenderTexture* _mapRender = nullptr;
    mutable MarkerPool _markers[kMarkerKinds];
    mutable std::vector<platform::ParticleEmitter*> _emitters; // of a marker being served again
};
