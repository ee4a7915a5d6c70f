#pragma once
// A grass decoration beside the rail (entity type -3): the current area's "cross" sprite at the
// record's position, angle and scale.
#include "shell/Entity.h"

class Grass : public Entity
{
public:
    void OnShow(void* userData) override;
};
