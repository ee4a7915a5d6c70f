#pragma once
// A random source that hands out scripted numbers (clamped into the asked range), then a fixed
// fallback: lets a test pick every roll of the chain generator.
#include "levels/BallRandomSource.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class ScriptedRandom : public IBallRandomSource
{
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> script) : _script(script.begin(), script.end()) {}
    // Called when the script has run out: (min, maxExclusive) -> value.
    std::function<int(int, int)> fallback = [](int min, int) { return min; };
    std::vector<std::pair<int, int>> asked; // every range asked for

    int Range(int min, int maxExclusive) override
    {
        asked.push_back({min, maxExclusive});
        if (maxExclusive <= min)
            return min;
        int v = fallback(min, maxExclusive);
        if (!_script.empty()) {
            v = _script.front();
            _script.pop_front();
        }
        return v < min ? min : (v >= maxExclusive ? maxExclusive - 1 : v);
    }

private:
    std::deque<int> _script;
};
