#pragma once
// First-time guides: which level teaches what, whether a guide is on screen, and which guides the
// player has already seen. A guide is shown once: the record keeps every guide shown, so a guide
// seen before a restart is never shown again.
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <map>
#include <string>
#include <vector>

class FirstGuideComponent : public platform::FrameworkComponent
{
public:
    // While the player's furthest passed level is below this, the in-game screen points at boosters.
    int ShowSkillGuideLv = 50;
    // Off: no level shows its guide (tests and tools that play levels for something else).
    static inline bool Enabled = true;
    bool IsInGuide = false;

    // Start-up, after the level data: the level-to-guide map from the "FirstGuide" table. A level
    // named twice keeps its first row (the table is at fault; noted in the log).
    void InitFirstGuide();
    // The level has a guide the player has not seen yet.
    bool CanShowFirstGuide(int lvId) const;
    // The level's guide, None when it has none.
    FirstGuideType GetFirstGuideType(int lvId) const;
    void SetInGuide(bool inGuide) { IsInGuide = inGuide; }

    // Whether a guide (or a follow-up) has been shown before, and keep it shown (saved at once).
    bool HasShown(FirstGuideType type) const;
    void MarkShown(FirstGuideType type);

    // Puts a guide on a level (None takes it off): tools and tests that try a guide elsewhere.
    void SetLevelGuide(int lvId, FirstGuideType type);
    // The level-to-guide map as the table gave it (tests, the content checker).
    const std::map<int, FirstGuideType>& Levels() const { return _showFirstGuideLevelData; }
    // Faults of the table found at start-up (a level twice, a type out of range).
    const std::vector<std::string>& TableFaults() const { return _tableFaults; }

private:
    std::map<int, FirstGuideType> _showFirstGuideLevelData;
    std::vector<std::string> _tableFaults;
};
