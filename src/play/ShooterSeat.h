#pragma once
// A seat of the rail layout the shooter can jump to; it shows the current island's seat sprite.
#include "shell/Entity.h"

class ShooterSeat final : public Entity
{
public:
    void OnShow(void* userData) override;
};
