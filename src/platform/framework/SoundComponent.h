#pragma once
// Sound groups over the engine's audio: each group has a mute flag, a volume and a number of agents
// (sounds that may play at once). A group asked to play more than that replaces its lowest-priority
// sound, or refuses when every playing sound has a higher priority (or the same, when the group
// avoids being replaced by same priority). The group "Music" plays through the music stream.
#include "platform/framework/FrameworkComponent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Audio;
class ResourceComponent;

struct PlaySoundParams
{
    bool Loop = false;
    int Priority = 0; // among the sounds of its group
    float VolumeInSoundGroup = 1;
    float FadeInSeconds = 0;
    float SpatialBlend = 0;  // 2D board: kept, not applied
    float MaxDistance = 100; // likewise
};

class SoundGroup
{
public:
    SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, int soundAgentCount);
    const std::string& Name() const { return name_; }
    bool Mute() const;
    void SetMute(bool mute);
    float Volume() const;
    void SetVolume(float volume);
    bool AvoidBeingReplacedBySamePriority() const { return avoid_; }
    int SoundAgentCount() const { return agents_; }
    int PlayingCount() const;

private:
    friend class SoundComponent;
    struct Playing
    {
        int serialId;
        int priority;
    };
    Audio* audio() const;
    std::string name_;
    bool avoid_;
    int agents_;
    bool mute_ = false;
    float volume_ = 1;
    class SoundComponent* owner_ = nullptr;
    mutable std::vector<Playing> playing_;
};

class SoundComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // The audio to play through; by default the engine's. nullptr: nothing plays (PlaySound returns 0).
    void SetAudio(Audio* audio)
    {
        audio_ = audio;
        audioSet_ = true;
    }
    Audio* GetAudio() const;

    // False when the group exists already.
    bool AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority = false,
                       bool soundGroupMute = false, float soundGroupVolume = 1, int soundAgentCount = 1);
    // Short form: an unmuted group at volume 1 with that many agents.
    bool AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority,
                       int soundAgentCount)
    {
        return AddSoundGroup(soundGroupName, avoidBeingReplacedBySamePriority, false, 1.0f, soundAgentCount);
    }
    bool HasSoundGroup(std::string_view soundGroupName) const
    {
        return GetSoundGroup(soundGroupName) != nullptr;
    }
    SoundGroup* GetSoundGroup(std::string_view soundGroupName) const;
    int SoundGroupCount() const { return static_cast<int>(groups_.size()); }

    // Plays an asset ("Assets/GameMain/Sounds/x.wav") in a group. Returns the sound's serial id, or 0
    // when the group does not exist, the asset is missing or the group refused it. `priority` is the
    // asset load priority (loads are immediate here; kept for the callers' sake).
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  const PlaySoundParams& params = {}, void* userData = nullptr);
    // Looks the asset up now (its path and whether it is there), as its first PlaySound would, so
    // that play finds it known.
    void PrepareSound(const std::string& soundAssetName) { resolve(soundAssetName); }
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    bool IsPlaying(int serialId) const;

    void Update(float elapseSeconds, float realElapseSeconds);

private:
    Audio* audio_ = nullptr;
    bool audioSet_ = false;
    Audio* synced_ = nullptr; // the audio the groups' mute and volume were last applied to
    std::vector<std::unique_ptr<SoundGroup>> groups_;
    // Asset name -> its file and whether it exists, found on the first play: sounds play often and
    // building the path and asking the disk each time would allocate every frame.
    struct Resolved
    {
        std::string name;
        std::string path;
        bool exists = false;
    };
    std::vector<Resolved> resolved_;
    const Resolved& resolve(const std::string& soundAssetName);
};

} // namespace platform
