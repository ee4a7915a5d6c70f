/*
 * Resolves an island's parts from template paths and switches them to match its state. The
 * deferred part of LoadProps fills the pointers and the renderer list; SetState then works on
 * whatever was found, since each part is optional and checked for null before use.
 */
#include "meta/MenuMapItem.h"

#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/Template.h"

void MenuMapItem::LoadProps(const platform::TemplateProps& props, platform::TemplateBuildContext& context)
{
    const std::string lock = props.getString("lock"), complete = props.getString("complete"),
                      label = props.getString("completeLabel"), island = props.getString("island"),
                      effect = props.getString("effect");
    // The strings are captured by value because the step can run after LoadProps has returned and
    // its locals are gone.
    context.defer([this, lock, complete, label, island, effect] {
        // An empty path means the part was not given and yields null without a search.
        auto at = [this](const std::string& path) {
            return path.empty() ? nullptr : gameObject().find(path);
        };
        _lockSprite = at(lock);
        _completeSprite = at(complete);
        if (platform::GameObject* l = at(label))
            _completeLabel = l->getComponent<platform::TextRenderer>();
        _islandRoot = at(island);
        _effect = at(effect);
        _animator = gameObject().getComponent<platform::Animator>();
        CollectRenderers();
    });
}

void MenuMapItem::CollectRenderers()
{
    // Emptied first, because MenuMap::Init calls this each time and would otherwise list every
    // renderer again.
    _renderers.clear();
    if (_islandRoot == nullptr)
        return;
    // Walks the whole tree below the island root, the root included, with an explicit stack
    // instead of recursion. The visiting order does not matter, as all the renderers get the same
    // grey setting.
    std::vector<platform::GameObject*> stack{_islandRoot};
    while (!stack.empty()) {
        platform::GameObject* go = stack.back();
        stack.pop_back();
        if (auto* r = go->getComponent<platform::SpriteRenderer>())
            _renderers.push_back(r);
        for (platform::GameObject* child : go->children())
            stack.push_back(child);
    }
}

void MenuMapItem::SetState(MenuMapItemState state)
{
    // An island starts as None, so the first Locked, Playing or Complete gets past this check and
    // sets every part.
    if (state == _curItemState)
        return;
    _curItemState = state;
    // Locked shows the lock and greys the sprites, Complete shows the flag and the label text, and
    // Playing turns on the effect alone. Each part is set either way, so nothing of the former
    // state remains.
    const bool locked = state == MenuMapItemState::Locked;
    const bool complete = state == MenuMapItemState::Complete;
    if (_lockSprite != nullptr)
        _lockSprite->setActive(locked);
    if (_completeSprite != nullptr)
        _completeSprite->setActive(complete);
    if (_completeLabel != nullptr)
        _completeLabel->setText(complete ? "Complete" : "");
    for (platform::SpriteRenderer* r : _renderers)
        r->setGrey(locked);
    if (_effect != nullptr)
        _effect->setActive(state == MenuMapItemState::Playing);
}

bool MenuMapItem::PlayAnimation(const std::string& aniName)
{
    return _animator != nullptr && _animator->play(aniName);
}
