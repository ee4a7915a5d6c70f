/*
 * Plays sound clips on mixer channels and one music track at a time through SDL_mixer. Clips are
 * loaded once and kept until the device is destroyed; playClip looks for a free channel and adds
 * channels when all are busy. Music that is asked for during a fade-out waits in pending_, and
 * update has to be called regularly to free the faded track and start the waiting one. Failures to
 * load or play leave their reason in lastError_.
 */
#include "platform/backend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Clamped because SDL_mixer takes a negative volume as a query and changes nothing. With a maximum
// of 128, 0.5 becomes 64.
int toMixVolume(float v)
{
    if (v <= 0)
        return 0;
    if (v >= 1)
        return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

int toMs(float seconds)
{
    return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0f)) : 0;
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    Mix_Init(MIX_INIT_OGG);
    // On failure the steps already taken are undone in reverse order.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto dev = std::make_unique<SdlAudioDevice>(Opened{});
    // Tells the destructor that the mixer is open and has to be closed.
    dev->audioInit_ = true;
    dev->channels_ = Mix_AllocateChannels(kInitialChannels);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (!audioInit_)
        return;
    // Playback stops before anything is freed, and chunks and music go before the mixer closes, as
    // they must not be freed after it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* c : clips_)
        if (c != nullptr)
            Mix_FreeChunk(c);
    if (music_ != nullptr)
        Mix_FreeMusic(music_);
    if (fading_ != nullptr && fading_ != music_)
        Mix_FreeMusic(fading_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::loadClip(const std::string& path)
{
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        lastError_ = Mix_GetError();
        return 0;
    }
    clips_.push_back(chunk);
    // The handle is the index plus one, which leaves 0 free to mean failure.
    return static_cast<int>(clips_.size());
}

int SdlAudioDevice::playClip(int clip, float volume, bool loop, float fadeInSeconds)
{
    if (clip <= 0 || clip > static_cast<int>(clips_.size())) {
        lastError_ = "no such clip";
        return -1;
    }
    Mix_Chunk* chunk = clips_[static_cast<std::size_t>(clip - 1)];
    // The second round is for the channels just added: with 16 busy, the count grows to 32 and
    // channel 16 is found free. Growth ends at 256.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Pick the channel first so its volume is right from the first sample.
        int channel = -1;
        for (int c = 0; c < channels_; ++c)
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
        if (channel >= 0) {
            Mix_Volume(channel, toMixVolume(volume));
            // For clips, -1 repeats forever and 0 plays once.
            int loops = loop ? -1 : 0;
            int got = fadeInSeconds > 0 ? Mix_FadeInChannel(channel, chunk, loops, toMs(fadeInSeconds))
                                        : Mix_PlayChannel(channel, chunk, loops);
            if (got < 0)
                lastError_ = Mix_GetError();
            return got;
        }
        if (channels_ >= kMaxChannels)
            break;
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
    }
    lastError_ = "all channels busy";
    return -1;
}

void SdlAudioDevice::setChannelVolume(int channel, float volume)
{
    if (channel >= 0 && channel < channels_)
        Mix_Volume(channel, toMixVolume(volume));
}

void SdlAudioDevice::stopChannel(int channel, float fadeOutSeconds)
{
    // A negative channel must not get through, as SDL_mixer takes -1 for all channels; a failed
    // playClip returns just that.
    if (channel < 0 || channel >= channels_)
        return;
    if (fadeOutSeconds > 0)
        Mix_FadeOutChannel(channel, toMs(fadeOutSeconds));
    else
        Mix_HaltChannel(channel);
}

bool SdlAudioDevice::channelPlaying(int channel) const
{
    return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::stopAllChannels(float fadeOutSeconds)
{
    if (fadeOutSeconds > 0)
        Mix_FadeOutChannel(-1, toMs(fadeOutSeconds));
    else
        Mix_HaltChannel(-1);
}

bool SdlAudioDevice::playMusic(const std::string& path, float volume, bool loop, float fadeInSeconds)
{
    // Replaces a request still waiting, so only the latest track starts after a fade.
    pending_ = std::make_unique<PendingMusic>(PendingMusic{path, volume, loop, fadeInSeconds});
    // SDL_mixer would block in its play call until the fade-out ends, so the start is left to
    // update.
    if (Mix_PlayingMusic() && Mix_FadingMusic() == MIX_FADING_OUT) {
        // Check now that it loads, so a bad file is reported at once; start it when the fade ends.
        Mix_Music* probe = Mix_LoadMUS(path.c_str());
        if (probe == nullptr) {
            lastError_ = Mix_GetError();
            pending_.reset();
            return false;
        }
        Mix_FreeMusic(probe);
        return true;
    }
    Mix_HaltMusic();
    return startMusic();
}

bool SdlAudioDevice::startMusic()
{
    // Taken out of pending_ first, so a track that fails to load is not tried again at each
    // update.
    std::unique_ptr<PendingMusic> p = std::move(pending_);
    if (!p)
        return false;
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (fading_ != nullptr) {
        Mix_FreeMusic(fading_);
        fading_ = nullptr;
    }
    music_ = Mix_LoadMUS(p->path.c_str());
    if (music_ == nullptr) {
        lastError_ = Mix_GetError();
        return false;
    }
    Mix_VolumeMusic(toMixVolume(p->volume));
    // For music, 1 plays once, unlike the 0 used for clips.
    int loops = p->loop ? -1 : 1;
    int rc = p->fadeInSeconds > 0 ? Mix_FadeInMusic(music_, loops, toMs(p->fadeInSeconds))
                                  : Mix_PlayMusic(music_, loops);
    if (rc != 0) {
        lastError_ = Mix_GetError();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudioDevice::setMusicVolume(float volume)
{
    // While a track waits, the new volume is meant for it, and the fading one keeps its own.
    if (pending_)
        pending_->volume = volume;
    else
        Mix_VolumeMusic(toMixVolume(volume));
}

void SdlAudioDevice::stopMusic(float fadeOutSeconds)
{
    pending_.reset();
    if (!Mix_PlayingMusic())
        return;
    if (fadeOutSeconds > 0) {
        Mix_FadeOutMusic(toMs(fadeOutSeconds));
        // Freeing a track during its fade would block, so it is parked here until update finds the
        // music stopped. With music_ empty, musicPlaying already reports false.
        fading_ = music_;
        music_ = nullptr;
    } else {
        Mix_HaltMusic();
    }
}

bool SdlAudioDevice::musicPlaying() const
{
    if (pending_)
        return true;
    return music_ != nullptr && Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::update()
{
    // Paused music still counts as playing, so a pause does not start the waiting track.
    if (Mix_PlayingMusic())
        return;
    if (fading_ != nullptr) {
        Mix_FreeMusic(fading_);
        fading_ = nullptr;
    }
    if (pending_)
        startMusic();
}

void SdlAudioDevice::setPaused(bool paused)
{
    if (!audioInit_)
        return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace platform
