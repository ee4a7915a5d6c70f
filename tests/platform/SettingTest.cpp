/*
 * Checks that settings survive a save and reload through JSON in a folder, and that a damaged
 * file, a missing folder or an interrupted save does not lose them silently. Giving a component
 * its folder loads what is there, so tests about existing files write them before calling make().
 * Changes then stay in memory until Save, or until the shared FrameworkLoop announces the move to
 * the background. A save puts the new content in Settings.json and keeps the previous file as
 * Settings.json.bak, while an unreadable file is moved to Settings.json.bad.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/SettingComponent.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

struct SettingFixture : ::testing::Test
{
    // Declared before scene, so the scene and its components are destroyed first, while the folder
    // object still exists.
    frameworktest::TempFolder folder;
    Scene scene;
    SettingComponent& make()
    {
        auto& s = scene.create("Setting").addComponent<SettingComponent>();
        // Loads at once: LastError, Count and LoadedFromBackup are meaningful as soon as make()
        // returns.
        s.SetSaveFolder(folder.str());
        return s;
    }
    // FrameworkLoop is static, so it is cleared here to keep one test's registrations from the
    // next. TearDown runs before the fixture's members are destroyed.
    void TearDown() override { FrameworkLoop::Clear(); }
};

} // namespace

TEST_F(SettingFixture, RoundTripsEveryKindOfValue)
{
    {
        auto& s = make();
        EXPECT_FALSE(s.HasSetting("Setting.Language"));
        EXPECT_FLOAT_EQ(s.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
        s.SetString("Setting.Language", "ChineseSimplified");
        s.SetBool("Setting.MusicMuted", true);
        s.SetFloat("Setting.MusicVolume", 0.3f);
        s.SetInt("Setting.Count", 7);
        s.SetInt("Setting.Gone", 1);
        // Removed before the save, so the key must be missing from the reloaded settings too.
        EXPECT_TRUE(s.RemoveSetting("Setting.Gone"));
        EXPECT_TRUE(s.HasUnsavedChanges());
        ASSERT_TRUE(s.Save()) << s.LastError();
        EXPECT_FALSE(s.HasUnsavedChanges());
    }
    EXPECT_NE(folder.read("Settings.json").find("\"Setting.MusicVolume\": 0.3"), std::string::npos)
        << folder.read("Settings.json");
    // The first component still lives in the fixture's scene; a second one in its own scene has to
    // get its values from the file.
    Scene other;
    auto& s = other.create("Setting").addComponent<SettingComponent>();
    s.SetSaveFolder(folder.str());
    EXPECT_EQ(s.GetString("Setting.Language"), "ChineseSimplified");
    EXPECT_TRUE(s.GetBool("Setting.MusicMuted"));
    EXPECT_FLOAT_EQ(s.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_EQ(s.GetInt("Setting.Count"), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Setting.Count"), 7.0f) << "numbers convert";
    EXPECT_FALSE(s.HasSetting("Setting.Gone"));
    // Another kind of value reads as the default.
    EXPECT_EQ(s.GetInt("Setting.Language", -1), -1);
    EXPECT_EQ(s.GetString("Setting.MusicMuted", "x"), "x");
    // Language, MusicMuted, MusicVolume and Count remain. Reading with a default, as for the
    // missing volume earlier, adds no entry.
    EXPECT_EQ(s.Count(), 4);
}

TEST_F(SettingFixture, SaveKeepsThePreviousFileAsBackup)
{
    auto& s = make();
    s.SetInt("Setting.Version", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(folder.exists("Settings.json.bak")) << "nothing to keep on the first save";
    // The second save moves version 1 to the backup and leaves version 2 in the main file, with no
    // temporary file behind.
    s.SetInt("Setting.Version", 2);
    ASSERT_TRUE(s.Save());
    EXPECT_NE(folder.read("Settings.json.bak").find("\"Setting.Version\": 1"), std::string::npos);
    EXPECT_NE(folder.read("Settings.json").find("\"Setting.Version\": 2"), std::string::npos);
    EXPECT_FALSE(folder.exists("Settings.json.tmp"));
}

TEST_F(SettingFixture, ADamagedFileIsReportedAndSetAside)
{
    // Must exist before make(), because the damage is logged during the load.
    frameworktest::LogCapture log;
    // Cut off inside a string, as a partly written file would be.
    folder.write("Settings.json", "{\"Setting.Language\": \"Kor");
    auto& s = make();
    EXPECT_FALSE(s.LastError().empty());
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_EQ(folder.read("Settings.json.bad"), "{\"Setting.Language\": \"Kor");
    EXPECT_FALSE(folder.exists("Settings.json"));
    EXPECT_EQ(s.Count(), 0);
    // Saving afterwards writes a fresh file and leaves the damaged one alone.
    s.SetString("Setting.Language", "English");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(folder.read("Settings.json.bad"), "{\"Setting.Language\": \"Kor");
}

TEST_F(SettingFixture, ADamagedFileFallsBackToASoundBackup)
{
    folder.write("Settings.json", "[1, 2, 3]"); // valid JSON, not a settings object
    folder.write("Settings.json.bak", "{\"Setting.SoundVolume\": 0.5}");
    auto& s = make();
    EXPECT_TRUE(s.LoadedFromBackup());
    EXPECT_FLOAT_EQ(s.GetFloat("Setting.SoundVolume"), 0.5f);
    EXPECT_TRUE(folder.exists("Settings.json.bad"));
    EXPECT_TRUE(s.HasUnsavedChanges()) << "the main file must be written back";
    // Going to the background saves what is unsaved.
    FrameworkLoop::NotifyBackground();
    EXPECT_FALSE(s.HasUnsavedChanges());
    EXPECT_NE(folder.read("Settings.json").find("Setting.SoundVolume"), std::string::npos);
}

TEST_F(SettingFixture, SaveWithoutAFolderFails)
{
    Scene bare;
    auto& s = bare.create("Setting").addComponent<SettingComponent>();
    s.SetBool("Setting.MusicMuted", true); // no engine, no folder: kept in memory only
    EXPECT_TRUE(s.GetBool("Setting.MusicMuted"));
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.LastError().empty());
    // Setting a folder replaces the values in memory instead of merging them, so anything set
    // earlier and not saved is gone.
    s.SetSaveFolder(folder.str()); // then the folder's (empty) settings replace the memory
    EXPECT_FALSE(s.HasSetting("Setting.MusicMuted"));
}

// The backup is the previous file itself, renamed into place in one step: a kill while saving can
// leave the old or the new backup, never a half-copied or empty one.
TEST_F(SettingFixture, TheBackupIsThePreviousFileNotACopy)
{
    auto& s = make();
    s.SetInt("Setting.Version", 1);
    ASSERT_TRUE(s.Save());
    struct stat previous
    {
    };
    // Taken before the second save, while this inode still belongs to Settings.json.
    ASSERT_EQ(::stat((folder.path() / "Settings.json").c_str(), &previous), 0);
    s.SetInt("Setting.Version", 2);
    ASSERT_TRUE(s.Save());
    struct stat bak
    {
    };
    ASSERT_EQ(::stat((folder.path() / "Settings.json.bak").c_str(), &bak), 0);
    // A rename keeps the inode number, whereas a copy made beside the still existing original
    // would have another.
    EXPECT_EQ(bak.st_ino, previous.st_ino);
    EXPECT_FALSE(folder.exists("Settings.json.bak.tmp"));
}
