/*
 * Decides from a level's configuration whether the thing a first-time guide explains occurs in it,
 * and names that thing for reports. Both functions switch over the same guide types, so a type
 * that gains a condition in the first needs a name in the second.
 */
#include "levels/GuideElements.h"

#include "levels/LevelConfig.h"

#include <algorithm>
#include <vector>

namespace {
// The counts are per zone, so one zone above zero is enough: {0, 0, 2} brings the element, while
// {0, 0} or an empty list does not.
bool anyPositive(const std::vector<int>& v)
{
    return std::any_of(v.begin(), v.end(), [](int n) { return n > 0; });
}

// A Rule list too short to reach the index counts as switched off.
bool ruleOn(const BallsConfigData& b, std::size_t index)
{
    return index < b.Rule.size() && b.Rule[index] > 0;
}
} // namespace

bool GuideElements::LevelBringsElement(const LevelConfig& level, FirstGuideType type)
{
    const BallsConfigData& b = level.generalBalls;
    switch (type) {
    case FirstGuideType::Teng:
        return anyPositive(b.TengBallNum);
    case FirstGuideType::Ice:
        return anyPositive(b.IceBallNum);
    case FirstGuideType::Mask:
        return anyPositive(b.MaskBallNum);
    case FirstGuideType::LightBug:
        return anyPositive(b.LightBugNum);
    case FirstGuideType::Lava:
        return anyPositive(b.LavaBallNum);
    case FirstGuideType::Question:
        return anyPositive(b.QuestionBallNum);
    case FirstGuideType::Lightning:
        return anyPositive(b.SharpBallNum);
    case FirstGuideType::Bubble:
        return anyPositive(b.BubbleBallNum);
    case FirstGuideType::Bird:
        // Bird positions alone are not enough: outside level mode 1 the guide's condition fails
        // even if the chain holds birds.
        return level.LevelMode == 1 && !b.BirdBallPos.empty();
    case FirstGuideType::Stone:
    case FirstGuideType::CollectModeGuide:
        return level.LevelMode == 1;
    case FirstGuideType::TimeModeGuide:
        return level.LevelMode == 2;
    case FirstGuideType::Rule_Slow:
        return ruleOn(b, 0);
    case FirstGuideType::Rule_Pause:
        return ruleOn(b, 1);
    case FirstGuideType::Rule_Reserve:
        return ruleOn(b, 2);
    // Never shown: nothing on the board to point at.
    case FirstGuideType::Rule:
    case FirstGuideType::None:
        return false;
    // Types without a case need nothing of the level, so a newly added type passes for each level
    // until it gets one.
    default:
        return true;
    }
}

const char* GuideElements::ElementName(FirstGuideType type)
{
    switch (type) {
    case FirstGuideType::Teng:
        return "vine covers";
    case FirstGuideType::Ice:
        return "ice covers";
    case FirstGuideType::Mask:
        return "mask covers";
    case FirstGuideType::LightBug:
        return "light bugs";
    case FirstGuideType::Lava:
        return "lava balls";
    case FirstGuideType::Question:
        return "question balls";
    case FirstGuideType::Lightning:
        return "lightning balls";
    case FirstGuideType::Bubble:
        return "bubble balls";
    case FirstGuideType::Bird:
        return "birds in a collection level";
    case FirstGuideType::Stone:
        return "a collection level";
    case FirstGuideType::CollectModeGuide:
        return "the collection mode";
    case FirstGuideType::TimeModeGuide:
        return "the timed mode";
    case FirstGuideType::Rule_Slow:
        return "the slow rule";
    case FirstGuideType::Rule_Pause:
        return "the pause rule";
    case FirstGuideType::Rule_Reserve:
        return "the back rule";
    case FirstGuideType::Rule:
        return "a guide that can show";
    // The empty name matches the default of LevelBringsElement: no element is needed.
    default:
        return "";
    }
}
