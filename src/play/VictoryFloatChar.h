#pragma once
// A floating score text: shows its texts where it was shown and hides itself after two seconds of
// scaled time.
#include "play/TimedEffect.h"

namespace platform {
class TextRenderer;
}

class VictoryFloatChar : public TimedEffect
{
public:
    VictoryFloatChar() : TimedEffect(2.0f) {}
    void OnInit(void* userData) override;
    void OnShow(void* userData) override;

private:
    platform::TextRenderer* _scoreText = nullptr;    // "Score/Score", every floating text has it
    platform::TextRenderer* _multiplyText = nullptr; // "Score/Multiply", optional
    platform::TextRenderer* _numText = nullptr;      // "Score/Num", optional
};
