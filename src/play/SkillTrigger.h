#pragma once
// On the land mine's "Trigger" child: hands every collider its trigger starts touching to the mine.
#include "platform/engine/GameObject.h"

class EndBomb;

class SkillTrigger final : public platform::Component
{
public:
    void Setup(EndBomb& bomb);
    void onTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::ObjectRef _pregaemSkill; // the mine's object
};
