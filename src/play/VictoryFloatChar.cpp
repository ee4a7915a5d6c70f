/*
 * Looks up the score labels once on init, then on each show places the entity and fills the labels
 * from its data; the base class counts the lifetime and hides it.
 */
#include "play/VictoryFloatChar.h"

#include "platform/engine/TextRenderer.h"

namespace {

platform::TextRenderer* labelAt(const platform::GameObject& root, const char* path)
{
    // A missing path gives null, so the labels are tested before each use.
    platform::GameObject* go = root.find(path);
    return go != nullptr ? go->getComponent<platform::TextRenderer>() : nullptr;
}

} // namespace

void VictoryFloatChar::OnInit(void* userData)
{
    TimedEffect::OnInit(userData);
    _scoreText = labelAt(gameObject(), "Score/Score");
    _multiplyText = labelAt(gameObject(), "Score/Multiply");
    _numText = labelAt(gameObject(), "Score/Num");
    if (const auto* data = UserDataAs<VictoryFloatCharData>(userData))
        CachedTransform().setPosition(data->InitPosition);
}

void VictoryFloatChar::OnShow(void* userData)
{
    TimedEffect::OnShow(userData);
    const auto* data = GetEntityData<VictoryFloatCharData>();
    if (data == nullptr)
        return;
    // The position is set again on each show because hiding parks the entity at (-100, -100,
    // -100).
    CachedTransform().setPosition(data->InitPosition);
    if (_scoreText != nullptr)
        _scoreText->setText(data->ScoreCount);
    // The labels' pop-in animation may have left them scaled.
    if (_numText != nullptr) {
        _numText->setText(data->ScoreNum);
        _numText->transform().setLocalScale(platform::Vec3(1, 1, 1));
    }
    if (_multiplyText != nullptr) {
        _multiplyText->setText(data->Multiply);
        _multiplyText->transform().setLocalScale(platform::Vec3(1, 1, 1));
    }
}
