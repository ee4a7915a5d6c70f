/*
 * Checks how Audio turns sound and music requests into device calls and keeps its own ids apart
 * from the device's channels. A recording fake gives exact volumes and fades, SDL's device on the
 * dummy driver plays real files in real time, and a null device covers silent running. The fixture
 * writes a long and a short WAV for each test and removes them afterwards. Every test declares the
 * device ahead of the Audio that points to it, so the device is destroyed last.
 */
#include "platform/engine/Audio.h"
#include "platform/backend/SdlAudioDevice.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV with a quiet tone.
void writeWav(const fs::path& path, float seconds)
{
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    // Two bytes for each 16-bit sample of the single channel.
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of header remain, plus
    // the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format tag 1 is uncompressed PCM; the 1 after it is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 22050 samples of two bytes make 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Peaks at 800 of 32767, with a period of about 63 samples, roughly 350 Hz. The cast goes
    // through the signed type first, because converting a negative floating-point value straight
    // to an unsigned one is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(800 * std::sin(i * 0.1))));
}

// Remembers what Audio asked of the device.
class FakeDevice : public AudioDevice
{
public:
    // Counts the calls, which shows whether Audio asked again for a clip it had already loaded.
    int loadClip(const std::string& path) override
    {
        ++loads;
        return path.find("missing") == std::string::npos ? 1 : 0;
    }
    int playClip(int, float volume, bool, float) override
    {
        // Channels are handed out from 0 upwards, so the first sound of a test can be looked up as
        // channel 0.
        int ch = nextChannel++;
        channelVolume[ch] = volume;
        playing[ch] = true;
        return ch;
    }
    void setChannelVolume(int channel, float volume) override { channelVolume[channel] = volume; }
    void stopChannel(int channel, float) override { playing[channel] = false; }
    bool channelPlaying(int channel) const override
    {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method. A channel never used counts as not playing.
        auto it = playing.find(channel);
        return it != playing.end() && it->second;
    }
    void stopAllChannels(float) override
    {
        for (auto& [ch, on] : playing)
            on = false;
    }
    bool playMusic(const std::string&, float volume, bool, float fadeIn) override
    {
        musicVolume = volume;
        musicOn = true;
        lastFadeIn = fadeIn;
        return true;
    }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void stopMusic(float fadeOut) override
    {
        musicOn = false;
        lastFadeOut = fadeOut;
    }
    bool musicPlaying() const override { return musicOn; }

    int loads = 0;
    // Tests may set this back to imitate a device that reuses a channel.
    int nextChannel = 0;
    std::map<int, float> channelVolume;
    std::map<int, bool> playing;
    // Starts at -1, as do the fades, so that a value the device never received cannot pass for a
    // real one.
    float musicVolume = -1;
    bool musicOn = false;
    float lastFadeIn = -1, lastFadeOut = -1;
};

class AudioTest : public ::testing::Test
{
protected:
    // The final 0 keeps a driver already chosen in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("marble-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeWav(dir / "long.wav", 5.0f);
        writeWav(dir / "short.wav", 0.05f);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

} // namespace

TEST_F(AudioTest, GroupVolumeAndMuteReachTheDevice)
{
    FakeDevice dev;
    Audio audio(&dev);
    audio.setGroupVolume("Sound", 0.5f);
    // The options are group, volume, loop and fade-in. The device gets the sound's volume times
    // the group's: 0.8 * 0.5 = 0.4.
    int a = audio.playSound("a.wav", {"Sound", 0.8f, false, 0});
    int b = audio.playSound("a.wav", {"", 0.8f, false, 0});
    EXPECT_EQ(dev.loads, 1); // loaded once, then cached
    EXPECT_FLOAT_EQ(dev.channelVolume[0], 0.4f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(a), 0.4f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(b), 0.8f); // no group: full volume

    audio.setGroupMuted("Sound", true);
    EXPECT_TRUE(audio.groupMuted("Sound"));
    EXPECT_FLOAT_EQ(dev.channelVolume[0], 0.0f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(a), 0.0f);
    EXPECT_TRUE(audio.isPlaying(a)); // muted, not stopped
    // Muting leaves the stored volume alone, which is what lets unmuting bring the sound back.
    EXPECT_FLOAT_EQ(audio.groupVolume("Sound"), 0.5f);

    audio.setGroupMuted("Sound", false);
    audio.setGroupVolume("Sound", 1.0f);
    EXPECT_FLOAT_EQ(dev.channelVolume[0], 0.8f);

    // Music: its own group, fade in and out passed through.
    audio.setGroupVolume("Music", 0.25f);
    int m = audio.playMusic("m.ogg", {"Music", 1.0f, true, 1.0f});
    EXPECT_FLOAT_EQ(dev.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(dev.lastFadeIn, 1.0f);
    EXPECT_EQ(audio.currentMusic(), m);
    audio.setGroupMuted("Music", true);
    EXPECT_FLOAT_EQ(dev.musicVolume, 0.0f);
    // Stopped while still muted: the fade-out must reach the device all the same, and no music is
    // current afterwards.
    EXPECT_TRUE(audio.stop(m, 1.0f));
    EXPECT_FLOAT_EQ(dev.lastFadeOut, 1.0f);
    EXPECT_FALSE(audio.isPlaying(m));
    EXPECT_EQ(audio.currentMusic(), 0);
}

TEST_F(AudioTest, ReusedChannelDoesNotLetAnOldIdStopANewSound)
{
    FakeDevice dev;
    Audio audio(&dev);
    int first = audio.playSound("a.wav");
    // Changed behind Audio's back, as when a clip simply runs out.
    dev.playing[0] = false; // the sound ends
    dev.nextChannel = 0;    // and the device reuses its channel
    int second = audio.playSound("a.wav");
    EXPECT_GT(second, first);
    // Both ids went with channel 0, and the device says that channel is playing. Asking the device
    // alone would make the old id look alive and let it stop the new sound.
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_FALSE(audio.stop(first));
    EXPECT_TRUE(audio.isPlaying(second));
}

TEST_F(AudioTest, SerialIdsStopByIdAndStopAllOnTheDummyDriver)
{
    auto dev = SdlAudioDevice::open();
    ASSERT_NE(dev, nullptr) << "the dummy audio driver should open";
    Audio audio(dev.get());
    std::vector<int> ids;
    // More sounds than the device starts with channels: it makes more.
    for (int i = 0; i < 20; ++i)
        ids.push_back(audio.playSound(file("long.wav"), {"Sound", 1, false, 0}));
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    // All twenty must still be sounding, which is why they use the five-second file.
    for (int id : ids)
        EXPECT_TRUE(audio.isPlaying(id)) << id;

    EXPECT_TRUE(audio.stop(ids[3]));
    EXPECT_FALSE(audio.isPlaying(ids[3]));
    EXPECT_FALSE(audio.stop(ids[3])); // already stopped
    EXPECT_TRUE(audio.isPlaying(ids[4]));
    EXPECT_TRUE(audio.stop(ids[5], 0.5f)); // fading out counts as stopped at once
    EXPECT_FALSE(audio.isPlaying(ids[5]));

    int music = audio.playMusic(file("long.wav"));
    // Music and sounds draw their ids from one rising series, so an id never means both.
    EXPECT_GT(music, ids.back());
    EXPECT_TRUE(audio.isPlaying(music));

    audio.stopAll();
    for (int id : ids)
        EXPECT_FALSE(audio.isPlaying(id));
    EXPECT_FALSE(audio.isPlaying(music));

    // A missing file still gives an id, which never plays.
    int missing = audio.playSound(file("nope.wav"));
    EXPECT_GT(missing, music);
    EXPECT_FALSE(audio.isPlaying(missing));
    EXPECT_FALSE(audio.preload(file("nope.wav")));
    EXPECT_TRUE(audio.preload(file("short.wav")));
}

TEST_F(AudioTest, NewMusicWaitsForTheOldOneToFadeOut)
{
    auto dev = SdlAudioDevice::open();
    ASSERT_NE(dev, nullptr);
    Audio audio(dev.get());
    int first = audio.playMusic(file("long.wav"));
    ASSERT_TRUE(audio.isPlaying(first));
    audio.stop(first, 0.2f);
    int second = audio.playMusic(file("long.wav"), {"Music", 1, true, 0.1f});
    EXPECT_TRUE(audio.isPlaying(second)); // waiting counts as playing
    EXPECT_TRUE(dev->musicWaiting());
    EXPECT_FALSE(audio.isPlaying(first));
    // At most 100 turns of 20 ms, about two seconds for a fade of 0.2, so music that never starts
    // fails the test instead of hanging it.
    for (int i = 0; i < 100 && dev->musicWaiting(); ++i) {
        audio.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(dev->musicWaiting());
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_EQ(audio.currentMusic(), second);
    // Music asked for while nothing fades starts at once; a bad file is reported at once.
    EXPECT_FALSE(audio.isPlaying(audio.playMusic(file("nope.ogg"))));
}

TEST_F(AudioTest, SilentWithoutADeviceAndSaysSoOnce)
{
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    {
        Audio audio(nullptr);
        EXPECT_TRUE(audio.silent());
        int a = audio.playSound(file("long.wav"));
        int b = audio.playMusic(file("long.wav"));
        EXPECT_GT(b, a);
        EXPECT_FALSE(audio.isPlaying(a));
        EXPECT_FALSE(audio.stop(a));
        audio.setGroupMuted("Sound", true);
        EXPECT_TRUE(audio.groupMuted("Sound"));
        audio.stopAll(1.0f);
        audio.update();
    }
    // Restored before the assertions: a failing ASSERT leaves the test at once, and the sink holds
    // a reference to the local lines.
    setLogSink(previous);
    // One line in all, although both a sound and music were asked for.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "audio: no device available, running silent");
}

// The window opens its audio device after the menu is up: the menu's music asked for before then
// starts on the device under its own id; music stopped in the meantime does not start at all.
TEST_F(AudioTest, MusicAskedForBeforeTheDeviceOpensStartsOnItUnderItsId)
{
    FakeDevice dev;
    Audio audio(nullptr);
    audio.setGroupVolume("Music", 0.5f);
    audio.playMusic("first.ogg", {"Music", 1.0f, true, 0});
    // Replaces the request before it: only the latest music is kept for the device.
    int m = audio.playMusic("menu.ogg", {"Music", 1.0f, true, 0});
    EXPECT_TRUE(audio.silent());
    EXPECT_FALSE(audio.isPlaying(m));
    audio.attachDevice(&dev);
    EXPECT_FALSE(audio.silent());
    EXPECT_TRUE(dev.musicOn);
    // The group volume was set while there was no device and still applies: 1.0 * 0.5.
    EXPECT_FLOAT_EQ(dev.musicVolume, 0.5f);
    EXPECT_EQ(audio.currentMusic(), m);
    EXPECT_TRUE(audio.stop(m));
    EXPECT_FALSE(dev.musicOn);

    FakeDevice second;
    Audio later(nullptr);
    int stopped = later.playMusic("menu.ogg", {"Music", 1.0f, true, 0});
    // Drops the waiting request, so attaching the device afterwards finds nothing to start.
    later.stopMusic();
    later.attachDevice(&second);
    EXPECT_FALSE(second.musicOn);
    EXPECT_FALSE(later.isPlaying(stopped));
}
