// A child process saves the player record and the settings in a loop and is killed at random
// moments; every restart must read whole files, never older than the last save that completed.
#include "shell/DefaultLocalDataHelper.h"
#include "shell/UserData.h"

#include "platform/FrameworkTestSupport.h"
#include "platform/engine/Scene.h"
#include "platform/framework/SettingComponent.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs in the child: from the record on disk onward, save counter + 1, + 2, ... and report each
// completed save on the pipe. Never returns.
[[noreturn]] void saveForever(const fs::path& dir, int reportFd)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    platform::setLogSink([](const std::string&) {});
    ShellComponents shell(dir);
    shell.userData->LoadUserData();
    shell.pumpEvents();
    platform::Scene scene;
    auto& settings = scene.create("Setting").addComponent<platform::SettingComponent>();
    settings.SetSaveFolder(dir.string());
    UserData d = shell.userData->Data();
    // A record of a long-played game, so a write takes a while.
    d.TaskDatas.assign(300, TaskSaveData{1001, 7, true});
    for (long long n = static_cast<long long>(d.LifeUsedTime) + 1;; ++n) {
        d.LifeUsedTime = static_cast<double>(n);
        shell.userData->SetData(d);
        settings.SetInt("Setting.Count", static_cast<int>(n));
        if (shell.userData->SaveUserData() && settings.Save())
            if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
                ::_exit(3);
    }
}

std::optional<UserData> recordIn(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string value, error;
    UserData d;
    if (!DefaultLocalDataHelper::DecodeFile(ss.str(), value, error) || !FromLocalDataText(value, d))
        return std::nullopt;
    return d;
}

} // namespace

TEST(SaveKill, EveryRestartReadsAWholeRecordNoOlderThanTheLastCompletedSave)
{
    TempFolder dir;
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    long long lastCompleted = 0;
    int roundsWithSaves = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        // Once the child has completed its first save, kill it at a random moment after.
        long long n = 0;
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 5000) == 1 && ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            lastCompleted = n;
            ++roundsWithSaves;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            lastCompleted = n;
        ::close(fds[0]);

        // The restart: whole files, nothing older than the last completed save.
        frameworktest::LogCapture log;
        ShellComponents shell(dir.path());
        shell.userData->LoadUserData();
        shell.pumpEvents();
        ASSERT_TRUE(shell.userData->HasLoaded());
        EXPECT_FALSE(log.contains("unusable")) << log.text();
        EXPECT_GE(static_cast<long long>(shell.userData->Data().LifeUsedTime), lastCompleted);
        if (fs::exists(dir.path() / "FenwoldUserData.dat.bak")) {
            EXPECT_TRUE(recordIn(dir.path() / "FenwoldUserData.dat.bak")) << "the backup is whole";
        }
        platform::Scene scene;
        auto& settings = scene.create("Setting").addComponent<platform::SettingComponent>();
        settings.SetSaveFolder(dir.path().string());
        EXPECT_TRUE(settings.LastError().empty()) << settings.LastError();
        EXPECT_FALSE(settings.LoadedFromBackup());
        EXPECT_GE(settings.GetInt("Setting.Count"), static_cast<int>(lastCompleted));
        if (fs::exists(dir.path() / "Settings.json.bak")) {
            std::ifstream in(dir.path() / "Settings.json.bak", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto doc = nlohmann::json::parse(text.str(), nullptr, false);
            EXPECT_TRUE(!doc.is_discarded() && doc.is_object())
                << "the settings backup is whole: " << text.str();
        }
        platform::FrameworkLoop::Clear();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(roundsWithSaves, 40) << "every round completes a save before the kill";
    EXPECT_GE(lastCompleted, 40);
}
