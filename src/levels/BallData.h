#pragma once
// The record a ball is shown with: its kind, covers and where it was born. The chain generator
// fills it; the ball entity reads it. Its id is the ball's entity id once shown.
#include "platform/engine/Math.h"
#include "shell/EntityData.h"

// Type ids of the special balls, as the ball table numbers them (1 to 6 are the colours).
namespace BallTypeIds {
constexpr int Bird = 7, Fairy = 8, Lava = 9, Question = 10, Sharp = 11, TrailBomb = 12, Bubble = 13;
}

class BallData : public EntityData
{
public:
    BallData() = default;
    BallData(int id, int typeId) : EntityData(id, typeId) {}

    // Every field but IsTimeMode, which a copy never carries.
    BallData Copy() const;

    bool IsTrailBall = false; // a chain ball, not a shooter ball
    bool IsTimeMode = false;  // generated for the timed mode and still being loaded
    platform::Vec3 BornPos;
    float Speed = 0;
    int IceNum = 0;
    int TengNum = 0;
    int MaskNum = 0;
    int LightBugNum = 0;
    bool IsNormal = false; // matches by colour (type ids 1 to 6)
};
