/*
 * Lists a rail's pieces as discs and joins those discs into one bounding box. Bounds is built from
 * Pieces, so a new kind of piece added there also widens the box that the camera is fitted to.
 */
#include "levels/BoardExtents.h"

std::vector<BoardPiece> BoardExtents::Pieces(const RailConfig& rail)
{
    std::vector<BoardPiece> out;
    // The extra place is for the hole.
    out.reserve(rail.Rail1.size() + rail.shooterSeatPos.size() + rail.grassDatas.size() + 1);
    for (std::size_t i = 0; i < rail.Rail1.size(); ++i)
        out.push_back(
            {BoardPieceKind::Rail, static_cast<int>(i), rail.Rail1[i].PathPoint.xy(), RailHalfWidth});
    // The hole has no record of its own: it sits on the last rail point and takes that point's
    // index.
    if (!rail.Rail1.empty())
        out.push_back({BoardPieceKind::Hole, static_cast<int>(rail.Rail1.size()) - 1,
                       rail.Rail1.back().PathPoint.xy(), HoleRadius});
    for (std::size_t i = 0; i < rail.shooterSeatPos.size(); ++i)
        out.push_back(
            {BoardPieceKind::Seat, static_cast<int>(i), rail.shooterSeatPos[i].xy(), ShooterRadius});
    for (std::size_t i = 0; i < rail.grassDatas.size(); ++i)
        out.push_back({BoardPieceKind::Grass, static_cast<int>(i), rail.grassDatas[i].Position.xy(),
                       GrassRadius * rail.grassDatas[i].Scale});
    return out;
}

BoardBounds BoardExtents::Bounds(const RailConfig& rail)
{
    BoardBounds b;
    for (const BoardPiece& p : Pieces(rail))
        b.Add(p.Centre, p.Radius);
    return b;
}

const char* BoardExtents::KindName(BoardPieceKind kind)
{
    switch (kind) {
    case BoardPieceKind::Rail:
        return "rail";
    case BoardPieceKind::Hole:
        return "hole";
    case BoardPieceKind::Seat:
        return "shooter seat";
    case BoardPieceKind::Grass:
        return "grass";
    }
    // Reached only by a value outside the enum.
    return "piece";
}
