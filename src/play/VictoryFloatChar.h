#pragma once
// A floating score text: shows its texts where it was shown and hides itself after two seconds of
// scaled time.
#include "shell/Entity.h"

namespace platform {
class TextRenderer;
}

class VictoryFloatChar : public Entity
{
public:
    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    float ReleaseCount() const { return _releaseCount; }

private:
    void park();

    platform::TextRenderer* _scoreText = nullptr;    // "Score/Score", every floating text has it
    platform::TextRenderer* _multiplyText = nullptr; // "Score/Multiply", optional
    platform::TextRenderer* _numText = nullptr;      // "Score/Num", optional
    float _releaseCount = 0;
    float _releaseTime = 2.0f;
};
