#pragma once
// Shown only to have a template loaded and one instance of it pooled: hides itself on its first
// update, so the next show of that template needs no load.
#include "shell/Entity.h"

class PreloadEntity : public Entity
{
public:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};
