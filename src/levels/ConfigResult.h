#pragma once
// A configuration read from a file, or the reason it was refused ("level12.json: ...") and what
// kind of fault that is.
#include <optional>
#include <string>
#include <utility>

enum class ContentIssueKind
{
    None,
    MissingFile,
    MalformedFile,       // not JSON, not an object, or a key of the wrong type
    TooFewControlPoints, // a rail of fewer than three control points
    UnpairedBridge,      // an odd bridge list
    BadBridgeRange,      // a bridge whose last sample comes before its first
    DuplicateRailId,
    TooFewColours,
    UnknownMode,
    UnknownHeadToken,
    UnknownBulletToken,
    BadValue,            // speed, pop number or counts that cannot play
    MissingRail,         // a level on a rail that does not exist
    RailTooShort,        // a ball path too short for the path constants or the roll-in
    RailOverlap,         // two parts of a rail run into each other away from a bridge
    RailOffBoard,        // a rail point outside the board
    SeatOnRail,          // a shooter seat on or too near the rail
    SeatCount,           // not one to three seats
    HoleNearSeat,        // the hole too near a shooter seat
    GrassOnRail,         // a grass decoration lying on the rail
    CollectPastChain,    // a bird or fairy position past the chain's length
    BadTarget,           // a collect level with nothing to collect, a timed level with no time
    GuideWithoutElement, // a first-time guide on a level that lacks what it explains
    UnderHudBar,         // a rail, hole, seat or grass that the in-game screen's bars cover
    TextOverflow,        // a screen text too long for its box in some language
    StarsTooClose,       // two- and three-star scores so near that their bar markers overlap
};

const char* ContentIssueKindName(ContentIssueKind kind);

template <class T> class ConfigResult
{
public:
    ConfigResult(T value) : _value(std::move(value)) {}
    static ConfigResult Fail(std::string error, ContentIssueKind kind = ContentIssueKind::MalformedFile)
    {
        ConfigResult r;
        r._error = std::move(error);
        r._kind = kind;
        return r;
    }

    explicit operator bool() const { return _value.has_value(); }
    bool ok() const { return _value.has_value(); }
    T& value() { return *_value; }
    const T& value() const { return *_value; }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }
    T& operator*() { return *_value; }
    const T& operator*() const { return *_value; }
    const std::string& error() const { return _error; }
    ContentIssueKind kind() const { return _kind; }

private:
    ConfigResult() = default;
    std::optional<T> _value;
    std::string _error;
    ContentIssueKind _kind = ContentIssueKind::None;
};
