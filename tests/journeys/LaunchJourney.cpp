// The real program, started as a player starts it.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace palomir {
namespace {

using namespace std::chrono_literals;

constexpr auto START_TIMEOUT = 30s;

/// One run of the game, its standard error going to a file.
class Game {
public:
    Game(std::vector<std::string> args, const std::string& errorFile)
    {
        args.insert(args.begin(), PALOMIR_GAME_BINARY);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game()
    {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }
    void Signal(int signal) { ::kill(pid, signal); }
    /// The exit code, or -1 when it did not exit by itself within the time.
    int Wait(std::chrono::seconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    bool Started() const { return pid > 0; }

private:
    pid_t pid = -1;
    bool exited = false;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForText(const std::filesystem::path& path, const std::string& text)
{
    const auto end = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadAll(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(Launch, TheGameReachesHomeAndQuitsCleanlyOnEitherSignal)
{
    for (int signal : {SIGTERM, SIGINT}) {
        TempFolder data("journey");
        Game game({"--data-dir", data.String()}, (data / "stderr.txt").string());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(WaitForText(data / "palomir.log", "World saved and exit 5"))
            << ReadAll(data / "stderr.txt");
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << ReadAll(data / "stderr.txt");
        EXPECT_TRUE(std::filesystem::exists(data / "device_id"));
    }
}

TEST(Launch, ASecondGameOnTheSameDataFolderIsRefused)
{
    TempFolder data("journey");
    Game first({"--data-dir", data.String()}, (data / "first.txt").string());
    ASSERT_TRUE(WaitForText(data / "palomir.log", "Global data initialized"));
    TempFolder other("journey-out");
    Game second({"--data-dir", data.String()}, (other / "second.txt").string());
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(ReadAll(other / "second.txt").find("already using"), std::string::npos);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}

TEST(Launch, ABadSettingsFileStopsTheStartWithOneSentence)
{
    TempFolder data("journey");
    std::ofstream(data / "settings.json") << "{\"unfinished\": ";
    TempFolder other("journey-out");
    Game game({"--data-dir", data.String()}, (other / "out.txt").string());
    EXPECT_EQ(game.Wait(), 1);
    const std::string out = ReadAll(other / "out.txt");
    EXPECT_NE(out.find("settings.json"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

} // namespace
} // namespace palomir
