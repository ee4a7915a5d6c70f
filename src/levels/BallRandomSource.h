#pragma once
// The two uniform sources the chain generator draws from, behind an interface so tests can seed or
// script them. Percentage rolls and colour picks use the first; group picks and positions the second.
#include "platform/engine/Random.h"

#include <cstdint>

class IBallRandomSource
{
public:
    virtual ~IBallRandomSource() = default;
    // An integer in [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
};

// Draws from a generator owned elsewhere (the engine's or the framework's).
class PlatformBallRandomSource : public IBallRandomSource
{
public:
    explicit PlatformBallRandomSource(platform::Random& random) : _random(random) {}
    int Range(int min, int maxExclusive) override { return _random.Range(min, maxExclusive); }

private:
    platform::Random& _random;
};

// A generator of its own with a fixed seed (tools, benchmarks, tests).
class SeededBallRandomSource : public IBallRandomSource
{
public:
    explicit SeededBallRandomSource(std::uint32_t seed) : _random(seed == 0 ? 1 : seed) {}
    int Range(int min, int maxExclusive) override { return _random.Range(min, maxExclusive); }

private:
    platform::Random _random;
};
