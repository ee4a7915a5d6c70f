/*
 * Plays sounds and one piece of music by integer id on an audio device that may be absent at first
 * and attached later. Files are loaded once into clips_. A started sound gets a Voice in voices_
 * and its id in channelOwner_; music is a Voice with channel -1 whose id is also in musicId_.
 * These records have to agree, so starting, stopping and reaping a voice change them together. The
 * volume sent to the device is the voice's own times its group's factor. Voices that ended by
 * themselves stay listed until update or a reuse of their channel removes them.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/AudioDevice.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace platform {

Audio::Audio(AudioDevice* device) : device_(device)
{
    if (device_ == nullptr)
        logLine("audio: no device available, running silent");
    voices_.reserve(32);
}

Audio::~Audio()
{
    // The device is still called here, so it has to outlive this object.
    if (device_ != nullptr) {
        device_->stopAllChannels(0);
        device_->stopMusic(0);
    }
}

int Audio::loadCached(const std::string& path)
{
    auto it = clips_.find(path);
    if (it != clips_.end())
        return it->second;
    int clip = device_->loadClip(path);
    if (clip <= 0) {
        // The failure is cached as 0, so a bad path is tried and logged once, not on every play.
        clip = 0;
        logf("audio: cannot load '%s': %s", path.c_str(), device_->lastError().c_str());
    }
    clips_.emplace(path, clip);
    return clip;
}

bool Audio::preload(const std::string& path)
{
    return device_ != nullptr && loadCached(path) > 0;
}

// Returns a new id even when nothing starts. Such an id has no voice, so isPlaying and stop answer
// false for it and volume gives 0.
int Audio::playSound(const std::string& path, const SoundParams& params)
{
    int id = nextId_++;
    if (device_ == nullptr)
        return id;
    int clip = loadCached(path);
    if (clip == 0)
        return id;
    float vol = clampVolume(params.volume);
    int channel = device_->playClip(clip, vol * groupFactor(params.group), params.loop, params.fadeInSeconds);
    if (channel < 0) {
        logf("audio: cannot play '%s': %s", path.c_str(), device_->lastError().c_str());
        return id;
    }
    // The channel was free, so whatever sound had it before is over.
    if (static_cast<std::size_t>(channel) >= channelOwner_.size())
        channelOwner_.resize(static_cast<std::size_t>(channel) + 1, 0);
    // 0 means the channel has no owner. An earlier owner's voice has to go, or two voices would
    // name the same channel.
    int previous = channelOwner_[static_cast<std::size_t>(channel)];
    if (previous != 0)
        voices_.erase(
            std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == previous; }),
            voices_.end());
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    // vol is kept without the group factor, so that a later change of the group can be multiplied
    // in afresh.
    voices_.push_back(Voice{id, channel, params.group, vol});
    return id;
}

int Audio::playMusic(const std::string& path, const SoundParams& params)
{
    int id = nextId_++;
    if (device_ == nullptr) {
        // Only the latest request waits for a device, under the id handed out now. Sounds asked
        // for without a device are not kept.
        pendingMusic_ = PendingMusic{id, path, params};
        return id;
    }
    startMusic(id, path, params);
    return id;
}

void Audio::attachDevice(AudioDevice* device)
{
    // The first device stays: a second one, or null, is ignored.
    if (device_ != nullptr || device == nullptr)
        return;
    device_ = device;
    // setPaused without a device only recorded the flag, so it is passed on here, before the
    // waiting music starts.
    if (paused_)
        device_->setPaused(true);
    if (pendingMusic_.id != 0) {
        PendingMusic p = std::move(pendingMusic_);
        pendingMusic_ = PendingMusic{};
        startMusic(p.id, p.path, p.params);
    }
}

// Needs a device. The old music's voice goes first, so at most one voice has channel -1. If the
// new file can't be played, musicId_ stays 0 and the new id has no voice.
void Audio::startMusic(int id, const std::string& path, const SoundParams& params)
{
    if (musicId_ != 0) {
        int old = musicId_;
        voices_.erase(
            std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == old; }),
            voices_.end());
        musicId_ = 0;
    }
    float vol = clampVolume(params.volume);
    if (!device_->playMusic(path, vol * groupFactor(params.group), params.loop, params.fadeInSeconds)) {
        logf("audio: cannot play music '%s': %s", path.c_str(), device_->lastError().c_str());
        return;
    }
    musicId_ = id;
    voices_.push_back(Voice{id, -1, params.group, vol});
}

// The pointer leads into voices_ and holds only until a voice is added or erased.
Audio::Voice* Audio::voice(int id)
{
    for (auto& v : voices_)
        if (v.id == id)
            return &v;
    return nullptr;
}

const Audio::Voice* Audio::voice(int id) const
{
    for (const auto& v : voices_)
        if (v.id == id)
            return &v;
    return nullptr;
}

// A voice may outlast its sound, so the device is asked as well. The owner is compared first
// because a playing channel may belong to another sound by now.
bool Audio::voiceAlive(const Voice& v) const
{
    if (device_ == nullptr)
        return false;
    if (v.channel < 0)
        return v.id == musicId_ && device_->musicPlaying();
    auto ch = static_cast<std::size_t>(v.channel);
    return ch < channelOwner_.size() && channelOwner_[ch] == v.id && device_->channelPlaying(v.channel);
}

bool Audio::isPlaying(int id) const
{
    const Voice* v = voice(id);
    return v != nullptr && voiceAlive(*v);
}

bool Audio::stop(int id, float fadeOutSeconds)
{
    // Drops music still waiting for a device; having no voice yet, it makes the call return false.
    // 0 marks an empty slot and must not match.
    if (id != 0 && id == pendingMusic_.id)
        pendingMusic_ = PendingMusic{};
    Voice* v = voice(id);
    if (v == nullptr)
        return false;
    // Read before the records are cleared, since voiceAlive depends on them.
    bool alive = voiceAlive(*v);
    if (alive) {
        if (v->channel < 0)
            device_->stopMusic(fadeOutSeconds);
        else
            device_->stopChannel(v->channel, fadeOutSeconds);
    }
    // The id is let go at once, even if the device is still fading out, so isPlaying is false from
    // here on.
    if (v->channel < 0)
        musicId_ = 0;
    else
        channelOwner_[static_cast<std::size_t>(v->channel)] = 0;
    // The distance from data() is the voice's index; v must not be used after the erase.
    voices_.erase(voices_.begin() + (v - voices_.data()));
    return alive;
}

void Audio::stopAll(float fadeOutSeconds)
{
    pendingMusic_ = PendingMusic{};
    if (device_ != nullptr) {
        device_->stopAllChannels(fadeOutSeconds);
        if (musicId_ != 0)
            device_->stopMusic(fadeOutSeconds);
    }
    voices_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    musicId_ = 0;
}

void Audio::stopMusic(float fadeOutSeconds)
{
    // Cleared as well, or the waiting music would start at the next attachDevice.
    pendingMusic_ = PendingMusic{};
    if (musicId_ != 0)
        stop(musicId_, fadeOutSeconds);
}

void Audio::setVolume(int id, float volume)
{
    if (Voice* v = voice(id)) {
        v->volume = clampVolume(volume);
        applyVolume(*v);
    }
}

float Audio::volume(int id) const
{
    const Voice* v = voice(id);
    return v ? v->volume : 0.0f;
}

float Audio::effectiveVolume(int id) const
{
    const Voice* v = voice(id);
    return v ? v->volume * groupFactor(v->group) : 0.0f;
}

void Audio::applyVolume(const Voice& v)
{
    if (device_ == nullptr || !voiceAlive(v))
        return;
    // A voice at 0.5 in a group at 0.4 gives 0.2. Muting the group gives 0 and unmuting 0.2 again,
    // since neither stored volume changes.
    float vol = v.volume * groupFactor(v.group);
    if (v.channel < 0)
        device_->setMusicVolume(vol);
    else
        device_->setChannelVolume(v.channel, vol);
}

void Audio::setGroupVolume(const std::string& group, float volume)
{
    // The entry is created if needed, so a volume set before the group's first sound applies to
    // that sound too.
    groups_[group].volume = clampVolume(volume);
    for (const auto& v : voices_)
        if (v.group == group)
            applyVolume(v);
}

// Gives the stored volume even while the group is muted; a group never set counts as 1.
float Audio::groupVolume(const std::string& group) const
{
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second.volume;
}

void Audio::setGroupMuted(const std::string& group, bool muted)
{
    groups_[group].muted = muted;
    for (const auto& v : voices_)
        if (v.group == group)
            applyVolume(v);
}

bool Audio::groupMuted(const std::string& group) const
{
    auto it = groups_.find(group);
    return it != groups_.end() && it->second.muted;
}

float Audio::groupFactor(const std::string& group) const
{
    // Sounds without a group play at their own volume, whatever is stored under the empty name.
    if (group.empty())
        return 1.0f;
    auto it = groups_.find(group);
    if (it == groups_.end())
        return 1.0f;
    return it->second.muted ? 0.0f : it->second.volume;
}

void Audio::setPaused(bool paused)
{
    if (paused_ == paused)
        return;
    // Recorded without a device too, for attachDevice to pass on.
    paused_ = paused;
    if (device_ != nullptr)
        device_->setPaused(paused);
}

void Audio::update()
{
    if (device_ == nullptr)
        return;
    device_->update();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     if (voiceAlive(v))
                                         return false;
                                     // The owner entry and musicId_ are cleared along with the
                                     // voice, or they would keep naming an id that voice no longer
                                     // finds. The comparison spares a channel that has another
                                     // owner.
                                     if (v.channel >= 0 &&
                                         channelOwner_[static_cast<std::size_t>(v.channel)] == v.id)
                                         channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
                                     if (v.id == musicId_)
                                         musicId_ = 0;
                                     return true;
                                 }),
                  voices_.end());
}

} // namespace platform
