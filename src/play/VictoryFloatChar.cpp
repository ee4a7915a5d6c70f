#include "play/VictoryFloatChar.h"

#include "platform/engine/TextRenderer.h"
#include "platform/framework/EntityComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

namespace {

const platform::Vec3 kParked(-100, -100, -100);

platform::TextRenderer* labelAt(const platform::GameObject& root, const char* path)
{
    platform::GameObject* go = root.find(path);
    return go != nullptr ? go->getComponent<platform::TextRenderer>() : nullptr;
}

} // namespace

void VictoryFloatChar::OnInit(void* userData)
{
    Entity::OnInit(userData);
    _scoreText = labelAt(gameObject(), "Score/Score");
    _multiplyText = labelAt(gameObject(), "Score/Multiply");
    _numText = labelAt(gameObject(), "Score/Num");
    if (const auto* data = UserDataAs<VictoryFloatCharData>(userData))
        CachedTransform().setPosition(data->InitPosition);
}

void VictoryFloatChar::OnShow(void* userData)
{
    Entity::OnShow(userData);
    _releaseCount = 0;
    const auto* data = GetEntityData<VictoryFloatCharData>();
    if (data == nullptr)
        return;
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

void VictoryFloatChar::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    _releaseCount += elapseSeconds;
    if (_releaseCount >= _releaseTime) {
        park();
        if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
            EntityExtension::HideEntity(*entities, *this);
    }
}

void VictoryFloatChar::OnHide(bool isShutdown, void* userData)
{
    park();
    Entity::OnHide(isShutdown, userData);
}

void VictoryFloatChar::park()
{
    CachedTransform().setPosition(kParked);
}
