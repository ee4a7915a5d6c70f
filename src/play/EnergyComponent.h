#pragma once
// The energy meter: three points per cleared ball up to 120; a full meter loads the energy shot.
#include "platform/engine/Math.h"
#include "platform/framework/FrameworkComponent.h"

class EnergyComponent : public platform::FrameworkComponent
{
public:
    static constexpr int FullEnergyValue = 120;
    static constexpr int EnergyStep = 3;

    // Empties the meter and tells the screen (RefreshEnergyEventArgs).
    void InitCurGameEnergy();
    // Empties the meter without telling anyone.
    void ClearEnergy();
    // One step of energy; the screen flies a mark from ballPos (a screen point).
    void AddEnergy(platform::Vec2 ballPos);
    float EnergyValue() const { return static_cast<float>(_curEnergy) / FullEnergyValue; }
    int CurEnergy() const { return _curEnergy; }
    int FullEnergy() const { return FullEnergyValue; }
    bool IsFull() const { return _curEnergy >= FullEnergyValue; }
    int EnengyDashBallCount() const { return 20; }
    int TotalDashBallCount() const { return 40; }
    void PlayEnergySound();

private:
    int _curEnergy = 0;
};
