/*
 * Looks sounds up by id in the data tables, turns the row into an asset path and play parameters,
 * and passes both to the sound component given by the caller. The calls share one piece of state,
 * the serial id of the current music: PlayMusic sets it and StopMusic uses and clears it, so a new
 * track replaces the old one. The mute and volume setters write to the live sound group and also
 * to a setting whose key is built from the group's name.
 */
#include "levels/SoundExtension.h"

#include "levels/DRMusic.h"
#include "levels/DRSound.h"
#include "levels/DRUISound.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"

namespace {
constexpr float kMusicFadeSeconds = 1.0f;

// Null when the data table component, the table or the row is absent, so callers need only one
// check.
template <class Row> const Row* row(int id)
{
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<Row>() : nullptr;
    return table != nullptr ? table->GetDataRow(id) : nullptr;
}
} // namespace

void SoundExtension::PlayMusic(platform::SoundComponent& sound, int musicId)
{
    // Comes before the lookup, so an id without a row still ends the current music. With a valid
    // id the old track fades out while the new one fades in, both over kMusicFadeSeconds.
    StopMusic(sound);
    const DRMusic* music = row<DRMusic>(musicId);
    if (music == nullptr)
        return;
    platform::PlaySoundParams params;
    params.Priority = 64;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = kMusicFadeSeconds;
    int serial = sound.PlaySound(AssetUtility::GetMusicAsset(music->AssetName()), "Music", 20, params);
    // A serial of 0 is not remembered, so a later StopMusic has nothing to stop.
    if (serial != 0)
        s_MusicSerialId = serial;
}

void SoundExtension::StopMusic(platform::SoundComponent& sound)
{
    if (!s_MusicSerialId)
        return;
    sound.StopSound(*s_MusicSerialId, kMusicFadeSeconds);
    // Forgotten as soon as the fade begins: a second call during the fade returns at the check
    // above.
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(platform::SoundComponent& sound, int soundId,
                                             void* bindingEntity)
{
    const DRSound* s = row<DRSound>(soundId);
    if (s == nullptr)
        return std::nullopt;
    platform::PlaySoundParams params;
    params.Priority = s->Priority();
    params.Loop = s->Loop();
    params.VolumeInSoundGroup = s->Volume();
    params.SpatialBlend = s->SpatialBlend();
    params.MaxDistance = s->MaxDistance();
    return sound.PlaySound(AssetUtility::SoundAssetPath(s->AssetName()), "Sound", 30, params, bindingEntity);
}

void SoundExtension::PrepareSounds(platform::SoundComponent& sound)
{
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRSound>() : nullptr;
    if (table == nullptr)
        return;
    for (const DRSound* s : table->GetAllDataRows())
        sound.PrepareSound(AssetUtility::SoundAssetPath(s->AssetName()));
}

std::optional<int> SoundExtension::PlayUISound(platform::SoundComponent& sound, int uiSoundId)
{
    const DRUISound* s = row<DRUISound>(uiSoundId);
    if (s == nullptr)
        return std::nullopt;
    // Only priority and volume come from the row; looping and the spatial values keep the defaults
    // of PlaySoundParams.
    platform::PlaySoundParams params;
    params.Priority = s->Priority();
    params.VolumeInSoundGroup = s->Volume();
    return sound.PlaySound(AssetUtility::GetUISoundAsset(s->AssetName()), "UISound", 0, params);
}

bool SoundExtension::IsMuted(platform::SoundComponent& sound, const std::string& soundGroupName)
{
    auto* group = sound.GetSoundGroup(soundGroupName);
    // A group that does not exist counts as not muted.
    return group != nullptr && group->Mute();
}

void SoundExtension::Mute(platform::SoundComponent& sound, const std::string& soundGroupName, bool mute)
{
    if (auto* group = sound.GetSoundGroup(soundGroupName))
        group->SetMute(mute);
    // Stored even when the group does not exist. For the group "Music" the key is
    // "Setting.MusicMuted".
    if (auto* setting = GameEntry::Setting())
        setting->SetBool("Setting." + soundGroupName + "Muted", mute);
}

float SoundExtension::GetVolume(platform::SoundComponent& sound, const std::string& soundGroupName)
{
    auto* group = sound.GetSoundGroup(soundGroupName);
    // An unknown group reads as 0, the same as a group turned fully down.
    return group != nullptr ? group->Volume() : 0.0f;
}

void SoundExtension::SetVolume(platform::SoundComponent& sound, const std::string& soundGroupName,
                               float volume)
{
    if (auto* group = sound.GetSoundGroup(soundGroupName))
        group->SetVolume(volume);
    if (auto* setting = GameEntry::Setting())
        setting->SetFloat("Setting." + soundGroupName + "Volume", volume);
}
