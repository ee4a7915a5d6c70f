#pragma once
// Tags on the colliders of scene objects; touches and booster targeting compare against them.
#include <string_view>

struct ColliderTag
{
    static constexpr std::string_view BallCollider = "BallCollider";
    static constexpr std::string_view ShooterCollider = "ShooterCollider";
    static constexpr std::string_view ShooterSeatCollider = "ShooterSeatCollider";
    static constexpr std::string_view GrassCollier = "GrassCollier";
    static constexpr std::string_view MapLevelItemCollider = "MapLvItemCollider";
    static constexpr std::string_view ChangeSelectMapCollider = "ChangeSelectMapCollider";
};

// Render layers of the board.
struct RenderLayer
{
    static constexpr int BallLayer = 0;
    static constexpr int ShooterLayer = 1;
    static constexpr int PrepareBallLayer = 2;
};
