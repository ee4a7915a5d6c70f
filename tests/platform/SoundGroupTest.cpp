/*
 * Plays sounds through the sound component and the audio engine into a fake device, so that group
 * settings, replacement by priority and music routing can be checked without sound hardware. The
 * fixture writes tiny asset files to a temporary folder and wires the components together. A test
 * adds groups first, then starts sounds and reads the outcome from the returned id, the group, the
 * audio engine or the device's own record.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Scene.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SoundComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace platform;

namespace {

// Channels play until stopped; the music stream remembers what it was asked to play.
class FakeDevice final : public AudioDevice
{
public:
    std::map<int, bool> channels;
    std::string music;
    int loadClip(const std::string&) override { return 1; }
    int playClip(int, float, bool, float) override
    {
        // Takes the lowest channel that is not playing, so a stopped one is reused: with 0 stopped
        // and 1 playing the result is 0. The count check keeps the search from inserting entries.
        int ch = 0;
        while (channels.count(ch) && channels[ch])
            ++ch;
        channels[ch] = true;
        return ch;
    }
    void setChannelVolume(int, float) override {}
    void stopChannel(int channel, float) override { channels[channel] = false; }
    bool channelPlaying(int channel) const override
    {
        auto it = channels.find(channel);
        return it != channels.end() && it->second;
    }
    void stopAllChannels(float) override
    {
        for (auto& [c, on] : channels)
            on = false;
    }
    bool playMusic(const std::string& path, float, bool, float) override
    {
        music = path;
        return true;
    }
    void setMusicVolume(float) override {}
    void stopMusic(float) override { music.clear(); }
    bool musicPlaying() const override { return !music.empty(); }
};

struct SoundFixture : ::testing::Test
{
    frameworktest::TempFolder assets;
    // Declaration order matters: audio holds the device's address, and the scene with its
    // components is destroyed before both.
    FakeDevice device;
    Audio audio{&device};
    Scene scene;
    SoundComponent* sound = nullptr;
    void SetUp() override
    {
        auto& go = scene.create("Framework");
        go.addComponent<ResourceComponent>().SetAssetsRoot(assets.str());
        sound = &go.addComponent<SoundComponent>();
        sound->SetAudio(&audio);
        for (const char* f : {"Sounds/a.wav", "Sounds/b.wav", "Sounds/c.wav", "Music/menu.ogg"})
            assets.write(std::string("GameMain/") + f, "RIFF");
    }
    // The loop is static, so it is emptied here to keep one test's registrations from reaching the
    // next.
    void TearDown() override { FrameworkLoop::Clear(); }
};

} // namespace

TEST_F(SoundFixture, GroupsSetTheAudioGroupsMuteAndVolume)
{
    EXPECT_TRUE(sound->AddSoundGroup("Sound", false, false, 1, 2));
    EXPECT_FALSE(sound->AddSoundGroup("Sound"));
    // The arguments after the name are avoid-same-priority, mute, volume and agent count; this
    // group starts muted at 0.3.
    EXPECT_TRUE(sound->AddSoundGroup("Music", false, true, 0.3f, 1));
    EXPECT_TRUE(audio.groupMuted("Music"));
    EXPECT_FLOAT_EQ(audio.groupVolume("Music"), 0.3f);
    SoundGroup* group = sound->GetSoundGroup("Sound");
    ASSERT_NE(group, nullptr);
    group->SetVolume(0.5f);
    group->SetMute(true);
    EXPECT_FLOAT_EQ(audio.groupVolume("Sound"), 0.5f);
    EXPECT_TRUE(audio.groupMuted("Sound"));
    EXPECT_EQ(sound->GetSoundGroup("UISound"), nullptr);

    PlaySoundParams loop;
    loop.Loop = true;
    int music = sound->PlaySound("Assets/GameMain/Music/menu.ogg", "Music", 20, loop);
    EXPECT_NE(music, 0);
    // The leading "Assets/" of the requested name is replaced by the assets root, so the device
    // sees a full file path.
    EXPECT_EQ(device.music, (assets.path() / "GameMain/Music/menu.ogg").string())
        << "Music plays as the stream";
    EXPECT_TRUE(sound->StopSound(music, 1));
    EXPECT_EQ(sound->PlaySound("Assets/GameMain/Sounds/a.wav", "Nope"), 0) << "unknown group";
    EXPECT_EQ(sound->PlaySound("Assets/GameMain/Sounds/none.wav", "Sound"), 0) << "missing file";
}

TEST_F(SoundFixture, AFullGroupReplacesItsLowestPriority)
{
    sound->AddSoundGroup("Sound", false, 2); // the short form: name, avoid, agents
    sound->AddSoundGroup("Strict", true, false, 1, 1);
    EXPECT_FALSE(sound->GetSoundGroup("Sound")->Mute());
    EXPECT_EQ(sound->GetSoundGroup("Sound")->SoundAgentCount(), 2);
    auto params = [](int priority) {
        PlaySoundParams p;
        p.Priority = priority;
        return p;
    };
    // Priorities 1 and 5 fill both agents. A request at 0 is below both and gets id 0; one at 3
    // then evicts the 1, leaving 5 and 3 playing.
    int low = sound->PlaySound("Assets/GameMain/Sounds/a.wav", "Sound", 30, params(1));
    int high = sound->PlaySound("Assets/GameMain/Sounds/b.wav", "Sound", 30, params(5));
    EXPECT_EQ(sound->PlaySound("Assets/GameMain/Sounds/c.wav", "Sound", 30, params(0)), 0)
        << "all busy and higher";
    int mid = sound->PlaySound("Assets/GameMain/Sounds/c.wav", "Sound", 30, params(3));
    EXPECT_NE(mid, 0);
    EXPECT_FALSE(sound->IsPlaying(low)) << "the lowest priority made room";
    EXPECT_TRUE(sound->IsPlaying(high));
    EXPECT_EQ(sound->GetSoundGroup("Sound")->PlayingCount(), 2);

    // With one agent and the avoid flag set, an equal priority of 2 is refused and the first sound
    // plays on.
    int first = sound->PlaySound("Assets/GameMain/Sounds/a.wav", "Strict", 30, params(2));
    EXPECT_EQ(sound->PlaySound("Assets/GameMain/Sounds/b.wav", "Strict", 30, params(2)), 0)
        << "same priority does not replace in a group that avoids it";
    EXPECT_TRUE(sound->IsPlaying(first));
    sound->StopAllLoadedSounds();
    EXPECT_FALSE(sound->IsPlaying(high));
    EXPECT_EQ(sound->GetSoundGroup("Sound")->PlayingCount(), 0);
}
