/*
 * Plays sounds through named groups and remembers, for each group, the serial ids it started.
 * PlaySound finds the group, looks the asset up in a cache, frees an agent if the group is full,
 * starts the sound and adds its id to the group's playing_ list. That list is brought up to date
 * lazily: PlayingCount drops ids the audio no longer reports as playing, and Update calls it for
 * each group on every run. Mute and volume live in the group, so they can be set before there is
 * an audio; Update hands them over once one appears.
 */
#include "platform/framework/SoundComponent.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ResourceComponent.h"

#include <algorithm>

namespace platform {

namespace {
constexpr const char* kMusicGroup = "Music";
}

// A count of 0 or less becomes 1. PlaySound relies on this: a full group then has at least one
// entry, so its search for a victim can't come back empty.
SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, int soundAgentCount)
    : name_(std::move(name)), avoid_(avoidBeingReplacedBySamePriority),
      agents_(soundAgentCount > 0 ? soundAgentCount : 1)
{
}

Audio* SoundGroup::audio() const
{
    return owner_ ? owner_->GetAudio() : nullptr;
}

bool SoundGroup::Mute() const
{
    return mute_;
}

void SoundGroup::SetMute(bool mute)
{
    // Stored even when there is no audio yet; SoundComponent::Update applies it later.
    mute_ = mute;
    if (Audio* a = audio())
        a->setGroupMuted(name_, mute);
}

float SoundGroup::Volume() const
{
    return volume_;
}

void SoundGroup::SetVolume(float volume)
{
    // Clamped to 0..1: 1.5 is kept as 1 and -0.2 as 0, so Volume() may differ from what was
    // passed.
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (Audio* a = audio())
        a->setGroupVolume(name_, volume_);
}

// Counting also prunes: entries that have ended are erased from the mutable playing_, so iterators
// into it don't survive this call. Without an audio the whole list is dropped and the count is 0.
int SoundGroup::PlayingCount() const
{
    Audio* a = audio();
    playing_.erase(
        std::remove_if(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return a == nullptr || !a->isPlaying(p.serialId); }),
        playing_.end());
    return static_cast<int>(playing_.size());
}

void SoundComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderSound, [this](float e, float r) { Update(e, r); });
}

void SoundComponent::onDestroy()
{
    // The update callback holds a bare `this`, so it has to be gone before the component is.
    FrameworkLoop::Remove(this);
    FrameworkComponent::onDestroy();
}

void SoundComponent::Shutdown()
{
    StopAllLoadedSounds();
}

Audio* SoundComponent::GetAudio() const
{
    // The flag tells SetAudio(nullptr), which means silence, from SetAudio never called, which
    // falls back to the engine.
    if (audioSet_)
        return audio_;
    return Engine::exists() ? &Engine::instance().audio() : nullptr;
}

bool SoundComponent::AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority,
                                   bool soundGroupMute, float soundGroupVolume, int soundAgentCount)
{
    if (soundGroupName.empty() || HasSoundGroup(soundGroupName))
        return false;
    auto g = std::make_unique<SoundGroup>(soundGroupName, avoidBeingReplacedBySamePriority, soundAgentCount);
    // Set before mute and volume: the group reaches the audio through its owner, and without one
    // the two calls below would only store their values.
    g->owner_ = this;
    g->SetMute(soundGroupMute);
    g->SetVolume(soundGroupVolume);
    groups_.push_back(std::move(g));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(std::string_view soundGroupName) const
{
    for (auto& g : groups_)
        if (g->Name() == soundGroupName)
            return g.get();
    return nullptr;
}

// The reference holds only until the next call: a push_back may move the entries of resolved_, and
// a later miss on the same thread overwrites `missing`.
const SoundComponent::Resolved& SoundComponent::resolve(const std::string& soundAssetName)
{
    for (const Resolved& r : resolved_)
        if (r.name == soundAssetName)
            return r;
    auto* resources = ComponentRegistry::Get<ResourceComponent>();
    Resolved r;
    r.name = soundAssetName;
    // With no ResourceComponent registered, the name itself serves as the path and the file is
    // taken to exist.
    r.path = resources ? resources->ResolvePath(soundAssetName) : soundAssetName;
    r.exists = resources == nullptr || resources->HasAsset(soundAssetName);
    // A missing file is asked again next time (it may be written later); a found one is kept.
    if (!r.exists) {
        static thread_local Resolved missing;
        missing = std::move(r);
        return missing;
    }
    resolved_.push_back(std::move(r));
    return resolved_.back();
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                              int /*priority*/, const PlaySoundParams& params, void* /*userData*/)
{
    SoundGroup* group = GetSoundGroup(soundGroupName);
    if (group == nullptr) {
        logf("sound: cannot play '%s': no sound group '%s'", soundAssetName.c_str(), soundGroupName.c_str());
        return 0;
    }
    const Resolved& asset = resolve(soundAssetName);
    const std::string& path = asset.path;
    if (!asset.exists) {
        logf("sound: cannot play '%s': file not found: %s", soundAssetName.c_str(), path.c_str());
        return 0;
    }
    Audio* audio = GetAudio();
    const bool music = soundGroupName == kMusicGroup;
    // Music skips the agent limit, though its id is still added to playing_ below. For other
    // groups PlayingCount has just pruned the list, so the entries compared here are current.
    if (!music && group->PlayingCount() >= group->SoundAgentCount()) {
        // Every agent is busy: take the lowest-priority one, oldest first.
        auto victim = std::min_element(group->playing_.begin(), group->playing_.end(),
                                       [](const auto& a, const auto& b) { return a.priority < b.priority; });
        // With two agents playing priorities 5 and 3, a new sound of priority 4 replaces the 3,
        // one of 2 is refused, and one of 3 replaces it only if the group doesn't avoid that.
        // Among equals the victim is the oldest, because new entries go to the end and min_element
        // returns the first smallest.
        bool replace = victim->priority < params.Priority ||
                       (victim->priority == params.Priority && !group->AvoidBeingReplacedBySamePriority());
        if (!replace)
            return 0;
        if (audio)
            audio->stop(victim->serialId);
        group->playing_.erase(victim);
    }
    SoundParams sp;
    sp.group = soundGroupName;
    sp.volume = params.VolumeInSoundGroup;
    sp.loop = params.Loop;
    sp.fadeInSeconds = params.FadeInSeconds;
    if (audio == nullptr)
        return 0;
    int id = music ? audio->playMusic(path, sp) : audio->playSound(path, sp);
    group->playing_.push_back(SoundGroup::Playing{id, params.Priority});
    return id;
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds)
{
    Audio* audio = GetAudio();
    // 0 is what PlaySound returns on refusal, so it never reaches the audio. The group's entry
    // stays until PlayingCount next prunes it.
    return audio != nullptr && serialId != 0 && audio->stop(serialId, fadeOutSeconds);
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds)
{
    Audio* audio = GetAudio();
    if (audio == nullptr)
        return;
    for (auto& g : groups_) {
        for (auto& p : g->playing_)
            audio->stop(p.serialId, fadeOutSeconds);
        // The agents count as free at once, even while the sounds fade out.
        g->playing_.clear();
    }
}

bool SoundComponent::IsPlaying(int serialId) const
{
    Audio* audio = GetAudio();
    return audio != nullptr && serialId != 0 && audio->isPlaying(serialId);
}

void SoundComponent::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/)
{
    Audio* audio = GetAudio();
    // Losing the audio also lands here and sets synced_ to null, so the settings are applied again
    // when one returns.
    if (audio != synced_) {
        // The audio appeared (or changed) after the groups were made: give it their settings.
        for (auto& g : groups_) {
            g->SetMute(g->Mute());
            g->SetVolume(g->Volume());
        }
        synced_ = audio;
    }
    // Called for its pruning, not its result. The music group depends on it, since PlaySound
    // doesn't count that one.
    for (auto& g : groups_)
        g->PlayingCount();
}

} // namespace platform
