#pragma once
// The sound device on SDL2_mixer: clips as Mix_Chunk on channels made as needed, one Mix_Music.
#include "platform/engine/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudioDevice : public AudioDevice
{
public:
    // nullptr when no device can be opened (the game then runs silent).
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    int loadClip(const std::string& path) override;
    int playClip(int clip, float volume, bool loop, float fadeInSeconds) override;
    void setChannelVolume(int channel, float volume) override;
    void stopChannel(int channel, float fadeOutSeconds) override;
    bool channelPlaying(int channel) const override;
    void stopAllChannels(float fadeOutSeconds) override;

    bool playMusic(const std::string& path, float volume, bool loop, float fadeInSeconds) override;
    void setMusicVolume(float volume) override;
    void stopMusic(float fadeOutSeconds) override;
    bool musicPlaying() const override;

    void update() override;
    void setPaused(bool paused) override;
    std::string lastError() const override { return lastError_; }
    // Music asked for that waits for the previous one to finish fading out.
    bool musicWaiting() const { return pending_ != nullptr; }

    struct Opened
    {
    private:
        friend class SdlAudioDevice;
        Opened() = default;
    };
    explicit SdlAudioDevice(Opened) {}

private:
    bool startMusic();

    std::vector<Mix_Chunk*> clips_; // handle - 1
    int channels_ = 0;
    Mix_Music* music_ = nullptr;
    Mix_Music* fading_ = nullptr; // the previous music, freed once its fade-out ends
    // Music asked for while the previous one fades out (SDL_mixer would block until it ends).
    struct PendingMusic
    {
        std::string path;
        float volume = 1;
        bool loop = true;
        float fadeInSeconds = 0;
    };
    std::unique_ptr<PendingMusic> pending_;
    std::string lastError_;
    bool audioInit_ = false;
};

} // namespace platform
