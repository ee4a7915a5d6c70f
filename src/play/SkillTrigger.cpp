/*
 * Passes a 2D trigger entry on to an EndBomb looked up through a stored object reference; when
 * that lookup gives nothing, the touch is ignored.
 */
#include "play/SkillTrigger.h"

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "play/EndBomb.h"

void SkillTrigger::Setup(EndBomb& bomb)
{
    _pregaemSkill = platform::ObjectRef::of(&bomb.gameObject());
}

void SkillTrigger::onTriggerEnter2D(platform::Collider2D& other)
{
    platform::GameObject* obj = _pregaemSkill.get(gameObject().scene());
    EndBomb* bomb = obj != nullptr ? obj->getComponent<EndBomb>() : nullptr;
    if (bomb != nullptr)
        bomb->EnterTrigger(other);
}
