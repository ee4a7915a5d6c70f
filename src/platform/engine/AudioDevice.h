#pragma once
// What Audio needs from a sound device; the backend implements it (SDL_mixer), tests may fake it.
// Volumes are 0..1. Channels are the device's own numbers and are reused once a sound ends.
#include <string>

namespace platform {

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Loads a WAV or OGG file into memory; returns a clip handle > 0, or 0 on failure.
    virtual int loadClip(const std::string& path) = 0;
    // Starts a clip on a free channel (making more channels when all are busy); returns the
    // channel, or -1 on failure.
    virtual int playClip(int clip, float volume, bool loop, float fadeInSeconds) = 0;
    virtual void setChannelVolume(int channel, float volume) = 0;
    virtual void stopChannel(int channel, float fadeOutSeconds) = 0;
    virtual bool channelPlaying(int channel) const = 0;
    virtual void stopAllChannels(float fadeOutSeconds) = 0;

    // One music stream. Starting music while the previous one fades out waits for the fade to end.
    virtual bool playMusic(const std::string& path, float volume, bool loop, float fadeInSeconds) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic(float fadeOutSeconds) = 0;
    // True while music plays, fades, or waits to start.
    virtual bool musicPlaying() const = 0;

    // Holds (or resumes) every channel and the music where they are.
    virtual void setPaused(bool /*paused*/) {}

    // Called once a frame (starts music that waited for a fade-out).
    virtual void update() {}
    // The last error, for logs.
    virtual std::string lastError() const { return {}; }
};

} // namespace platform
