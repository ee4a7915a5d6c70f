#pragma once
// What a rail puts on the board, each piece as a disc in world units: the rail as drawn, the hole
// at its end, the shooter on each seat and the grass. The board camera fits their bounds between
// the in-game screen's bars; the content checker reports the pieces that a bar still covers.
#include "levels/RailConfig.h"
#include "shell/BoardSafeArea.h"

#include <vector>

enum class BoardPieceKind
{
    Rail,
    Hole,
    Seat,
    Grass
};

struct BoardPiece
{
    BoardPieceKind Kind = BoardPieceKind::Rail;
    int Index = 0; // the rail point, seat or grass record
    platform::Vec2 Centre;
    float Radius = 0;
};

class BoardExtents
{
public:
    static constexpr float RailHalfWidth = 0.667f; // the rail line is drawn 1.333 wide
    static constexpr float HoleRadius = 0.95f;     // the hole's ring, without its shadow
    static constexpr float ShooterRadius = 1.15f;  // the shooter's collider, larger than its seat
    static constexpr float GrassRadius = 0.4f;     // the grass collider at scale 1

    static std::vector<BoardPiece> Pieces(const RailConfig& rail);
    static BoardBounds Bounds(const RailConfig& rail);
    static const char* KindName(BoardPieceKind kind);
};
