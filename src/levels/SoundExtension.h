#pragma once
// Sounds and music by table id: every part of the game plays audio through these.
#include <optional>
#include <string>

namespace platform {
class SoundComponent;
}

class SoundExtension
{
public:
    static void PlayMusic(platform::SoundComponent& sound, int musicId);
    static void StopMusic(platform::SoundComponent& sound);
    // The serial id of the sound, or none when the table has no such row.
    static std::optional<int> PlaySound(platform::SoundComponent& sound, int soundId,
                                        void* bindingEntity = nullptr);
    static std::optional<int> PlayUISound(platform::SoundComponent& sound, int uiSoundId);
    // Every sound of the table looked up ahead (a level's load), so its first play finds it known.
    static void PrepareSounds(platform::SoundComponent& sound);
    static bool IsMuted(platform::SoundComponent& sound, const std::string& soundGroupName);
    static void Mute(platform::SoundComponent& sound, const std::string& soundGroupName, bool mute);
    static float GetVolume(platform::SoundComponent& sound, const std::string& soundGroupName);
    static void SetVolume(platform::SoundComponent& sound, const std::string& soundGroupName, float volume);
    // Forgets the remembered music (a new run, or tests).
    static void Reset() { s_MusicSerialId.reset(); }

private:
    static inline std::optional<int> s_MusicSerialId;
};
