#pragma once
// Sounds and one music stream, in named groups with a volume and a mute each. Every play returns a
// serial id (increasing, never reused) by which it is stopped or queried later. Without a device the
// calls still hand out ids and nothing is heard.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AudioDevice;

struct SoundParams
{
    std::string group; // "" for none (group volume 1, never muted)
    float volume = 1;  // the sound's own volume, multiplied by its group's
    bool loop = false;
    float fadeInSeconds = 0;
};

class Audio
{
public:
    explicit Audio(AudioDevice* device); // nullptr: silent
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool silent() const { return device_ == nullptr; }
    // A device opened after start-up: the music asked for while silent starts on it then, under the
    // id it was given.
    void attachDevice(AudioDevice* device);

    // Sounds by file path (WAV or OGG), loaded once and kept.
    int playSound(const std::string& path, const SoundParams& params = {});
    // Replaces the music that plays (it stops at once unless it is already fading out).
    int playMusic(const std::string& path, const SoundParams& params = {"Music", 1, true, 0});
    // Loads a sound ahead of its first play; false when it cannot be loaded.
    bool preload(const std::string& path);

    // Stops a sound or the music by id; the id stops counting as playing at once while the sound
    // fades out. False for an id that is not playing.
    bool stop(int id, float fadeOutSeconds = 0);
    void stopAll(float fadeOutSeconds = 0);
    void stopMusic(float fadeOutSeconds = 0);
    bool isPlaying(int id) const;
    int currentMusic() const { return musicId_; } // 0 when none

    void setVolume(int id, float volume);
    float volume(int id) const;          // the sound's own volume (0 for an unknown id)
    float effectiveVolume(int id) const; // own x group, 0 when the group is muted

    void setGroupVolume(const std::string& group, float volume);
    float groupVolume(const std::string& group) const;
    void setGroupMuted(const std::string& group, bool muted);
    bool groupMuted(const std::string& group) const;
    float groupFactor(const std::string& group) const; // volume, or 0 when muted

    // Once a frame: forgets sounds that finished.
    void update();

    // Holds every sound and the music where they are (the engine does it while suspended).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    struct Group
    {
        float volume = 1;
        bool muted = false;
    };
    struct Voice
    {
        int id = 0;
        int channel = -1; // -1 for the music
        std::string group;
        float volume = 1;
    };
    Voice* voice(int id);
    const Voice* voice(int id) const;
    bool voiceAlive(const Voice& v) const;
    void applyVolume(const Voice& v);
    int loadCached(const std::string& path);
    void startMusic(int id, const std::string& path, const SoundParams& params);
    static float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

    AudioDevice* device_;
    struct PendingMusic
    {
        int id = 0;
        std::string path;
        SoundParams params;
    };
    PendingMusic pendingMusic_; // asked for while there was no device yet
    bool paused_ = false;
    int nextId_ = 1;
    int musicId_ = 0;
    std::vector<Voice> voices_;
    std::vector<int> channelOwner_;              // channel -> id of the sound that last took it
    std::unordered_map<std::string, int> clips_; // path -> clip handle (0: failed, not tried again)
    std::map<std::string, Group, std::less<>> groups_;
};

} // namespace platform
