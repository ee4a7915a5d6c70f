#pragma once
// Bounds on what one file the game reads may ask for. Each lies far above anything the shipped
// assets use and low enough that a damaged or hostile file costs little time and memory; a loader
// refuses, with its reason, a file that goes past one.
#include <cstddef>

namespace platform::limits {

// Arrays and objects inside one another in a JSON or XML file. The parsers and the template
// builder go one call deeper per level, so without a bound a file of brackets overflows the stack.
// The deepest shipped template nests 18 levels.
inline constexpr int MaxNestingDepth = 64;

// Bytes of one text asset or stored entry. The largest shipped asset is about 20 KB and a long-played
// save record a few KB; anything near this is not a file of ours.
inline constexpr std::size_t MaxFileBytes = 16u * 1024u * 1024u;

// Control points of one rail, and grass decorations and shooter seats along it. Shipped rails have
// at most 87 points, 13 grass tufts and 3 seats; every point costs a curve piece at load.
inline constexpr std::size_t MaxPointsPerRail = 1000;

// Samples of one sampled rail or ball path. The ball path lies 0.01 world units per sample, so this
// is a rail 1000 units long (the longest shipped one is 69); a rail past it is refused rather than
// built into gigabytes.
inline constexpr std::size_t MaxSamplesPerPath = 100000;

// Balls one level may generate (chain, covers, collectables, hand-written head). A board holds
// about 70 and the shipped levels ask for at most 118; play slows with every ball more (900
// question balls cost several milliseconds a frame, 2000 stall it).
inline constexpr int MaxBallsPerLevel = 400;

// Level ids one area table may span (the largest MaxLv). The preload requests one file per level,
// so a typo of 2147483647 would ask for two billion files.
inline constexpr int MaxLevelsPerAreaTable = 10000;

// Width or height in pixels of one decoded image. A sprite is drawn at most screen size; a larger
// declared size (a damaged SVG header) would need gigabytes of pixels.
inline constexpr int MaxImageSide = 8192;

} // namespace platform::limits
