/*
 * Gives each kind of content fault a short, fixed name for reports. The names are string literals,
 * so the pointer stays valid and needs no freeing.
 */
#include "levels/ConfigResult.h"

const char* ContentIssueKindName(ContentIssueKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a kind added without a name.
    switch (kind) {
    case ContentIssueKind::None:
        return "none";
    // Also used for a guide row whose level is not in the catalogue.
    case ContentIssueKind::MissingFile:
        return "missing file";
    case ContentIssueKind::MalformedFile:
        return "malformed file";
    case ContentIssueKind::TooFewControlPoints:
        return "too few control points";
    case ContentIssueKind::UnpairedBridge:
        return "unpaired bridge entry";
    case ContentIssueKind::BadBridgeRange:
        return "bad bridge range";
    case ContentIssueKind::DuplicateRailId:
        return "duplicate rail id";
    case ContentIssueKind::TooFewColours:
        return "too few colours";
    case ContentIssueKind::UnknownMode:
        return "unknown mode";
    case ContentIssueKind::UnknownHeadToken:
        return "unknown head token";
    case ContentIssueKind::UnknownBulletToken:
        return "unknown bullet token";
    // Also used for a second guide on the same level.
    case ContentIssueKind::BadValue:
        return "bad value";
    case ContentIssueKind::MissingRail:
        return "missing rail";
    case ContentIssueKind::RailTooShort:
        return "rail too short";
    case ContentIssueKind::RailOverlap:
        return "rail overlap";
    case ContentIssueKind::RailOffBoard:
        return "rail off the board";
    case ContentIssueKind::SeatOnRail:
        return "seat on the rail";
    case ContentIssueKind::SeatCount:
        return "seat count";
    case ContentIssueKind::HoleNearSeat:
        return "hole near a seat";
    case ContentIssueKind::GrassOnRail:
        return "grass on the rail";
    case ContentIssueKind::CollectPastChain:
        return "collectable past the chain";
    case ContentIssueKind::BadTarget:
        return "bad target";
    case ContentIssueKind::GuideWithoutElement:
        return "guide without its element";
    // Covers pieces past the left or right side of the safe area too, not just those under the top
    // and bottom bars.
    case ContentIssueKind::UnderHudBar:
        return "under a HUD bar";
    case ContentIssueKind::TextOverflow:
        return "text overflow";
    case ContentIssueKind::StarsTooClose:
        return "stars too close";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "unknown";
}
