#pragma once
// The game's entity base: every entity of the board (balls, shooter, seats, rail, grass, effects)
// keeps the record it was shown with and the animator of its object.
#include "platform/framework/EntityLogic.h"
#include "shell/EntityData.h"

#include <memory>

namespace platform {
class Animator;
}

class Entity : public platform::EntityLogic
{
public:
    // The record of the last show, or nullptr when that show passed no record.
    EntityData* GetEntityData() const { return m_EntityData.get(); }
    template <class T> T* GetEntityData() const { return dynamic_cast<T*>(m_EntityData.get()); }
    const std::shared_ptr<EntityData>& EntityDataPtr() const { return m_EntityData; }

    // The animator on the entity's own object, found at init (nullptr when it has none).
    platform::Animator* CachedAnimation = nullptr;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
    void OnRecycle() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The record behind a show's user data (OnInit and OnShow receive it), or nullptr when the user
    // data is not a record EntityExtension showed this entity with.
    template <class T> T* UserDataAs(void* userData) const { return dynamic_cast<T*>(recordOf(userData)); }

protected:
    std::shared_ptr<EntityData> m_EntityData;

private:
    EntityData* recordOf(void* userData) const;
};
