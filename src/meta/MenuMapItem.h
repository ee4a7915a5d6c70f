#pragma once
// One island of the menu's map: locked (greyed, with a lock), being played (its glow on) or
// complete (a flag and a label), and the two animations the home page plays on it.
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class SpriteRenderer;
class TemplateProps;
class TemplateBuildContext;
class TextRenderer;
} // namespace platform

enum class MenuMapItemState : int
{
    None = -1,
    Locked = 0,
    Playing = 1,
    Complete = 2,
};

class MenuMapItem final : public platform::Component
{
public:
    // Child paths below the item: "lock", "complete", "completeLabel", "island" (the renderers that
    // grey), "effect"; the animator sits on the item itself.
    void LoadProps(const platform::TemplateProps& props, platform::TemplateBuildContext& context);
    // Gathers the sprite renderers under the island root (the ones that grey when locked).
    void CollectRenderers();
    // Changes the look only when the state changes.
    void SetState(MenuMapItemState state);
    MenuMapItemState State() const { return _curItemState; }
    // False when the item has no animator or no such state.
    bool PlayAnimation(const std::string& aniName);
    platform::Animator* GetAnimator() const { return _animator; }

private:
    MenuMapItemState _curItemState = MenuMapItemState::None;
    platform::GameObject* _lockSprite = nullptr;
    platform::GameObject* _completeSprite = nullptr;
    platform::TextRenderer* _completeLabel = nullptr;
    platform::GameObject* _islandRoot = nullptr;
    platform::GameObject* _effect = nullptr;
    platform::Animator* _animator = nullptr;
    std::vector<platform::SpriteRenderer*> _renderers;
};
