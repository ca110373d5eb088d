// The game in a real window on an X server of the test's own, worked by the input a player's
// mouse and keyboard make: the pointer moved and clicked, a key pressed, the window resized.

#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace palomir {
namespace {

constexpr int SERVER_START_MS = 10000;
constexpr int FRAMES_FOR_INPUT = 20;
constexpr int FRAMES_FOR_POPUP = 60;

/// The C argument list of `args`, ended by a null pointer; it points into `args`.
std::vector<char*> ArgvOf(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

/// Runs a program to its end; its exit code, or -1.
int RunProgram(std::vector<std::string> args, std::string* output = nullptr)
{
    TempFolder folder("xtool");
    const std::string outputFile = (folder / "out.txt").string();
    std::vector<char*> argv = ArgvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (output) {
        std::ostringstream text;
        if (FILE* f = std::fopen(outputFile.c_str(), "r")) {
            char buffer[256];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
                text.write(buffer, static_cast<std::streamsize>(n));
            }
            std::fclose(f);
        }
        *output = text.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// An X server for one test, on a display number it chooses itself; stopped when dropped.
class XServer {
public:
    bool Start()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            return false;
        }
        std::string fd = std::to_string(pipeFds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                         "0",    "1600x900x24", "-nolisten", "tcp"};
        std::vector<char*> argv = ArgvOf(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            pid = -1;
            ::close(pipeFds[0]);
            return false;
        }
        std::string number;
        pollfd ready{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, SERVER_START_MS) > 0 && ::read(pipeFds[0], &c, 1) == 1 &&
               c != '\n') {
            number += c;
        }
        ::close(pipeFds[0]);
        if (number.empty()) {
            return false;
        }
        display = ":" + number;
        return true;
    }
    ~XServer()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

/// What the X tools do on the test's display.
class Desktop {
public:
    explicit Desktop(std::string display) : display(std::move(display)) {}

    int Tool(std::vector<std::string> args, std::string* output = nullptr) const
    {
        args.insert(args.begin(), {"env", "DISPLAY=" + display, "xdotool"});
        return RunProgram(std::move(args), output);
    }
    std::string GameWindow() const
    {
        std::string found;
        Tool({"search", "--sync", "--onlyvisible", "--name", "Palomir"}, &found);
        return found.substr(0, found.find('\n'));
    }

private:
    std::string display;
};

/// The packages of the X tools this journey needs that are not on the path.
std::string MissingTools()
{
    const struct {
        const char* program;
        const char* package;
    } tools[] = {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}};
    std::string missing;
    for (const auto& tool : tools) {
        if (RunProgram({"sh", "-c", std::string("command -v ") + tool.program}) != 0) {
            missing += std::string(missing.empty() ? "" : " ") + tool.package;
        }
    }
    return missing;
}

TEST(RealWindow, TakesTheMouseAndKeyboardAndCanBeResized)
{
    const std::string missing = MissingTools();
    ASSERT_TRUE(missing.empty()) << "This journey needs the packages " << missing
                                 << ": ./run installs them with the rest.";
    XServer x;
    ASSERT_TRUE(x.Start()) << "the X server did not start";
    GameDriver game(PALOMIR_GAME_BINARY, {"--size", "1280x720"});
    game.UseDisplay(x.Display());
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    for (int i = 0; i < 50 && !game.IsShown("New world"); ++i) {
        game.Frames(10);
    }
    Desktop desktop(x.Display());
    const std::string window = desktop.GameWindow();
    ASSERT_FALSE(window.empty()) << "no window named Palomir";

    // A real click: the pointer moves onto the button and presses it. The X server counts rows
    // from the top, the game from the bottom.
    const auto spot = game.Where("New world");
    ASSERT_TRUE(spot);
    const int fromTop = game.WindowSize().second - spot->y;
    ASSERT_EQ(desktop.Tool({"mousemove", "--window", window, std::to_string(spot->x),
                            std::to_string(fromTop), "click", "1"}),
              0);
    game.Frames(FRAMES_FOR_POPUP);
    EXPECT_TRUE(game.IsShown("Create")) << "the click opened the form";

    // A real key: Escape presses the popup's own close button.
    ASSERT_EQ(desktop.Tool({"key", "Escape"}), 0);
    game.Frames(FRAMES_FOR_POPUP);
    EXPECT_FALSE(game.IsShown("Create")) << "Escape closed the form";

    // The window is made smaller, as a player drags its corner; the screen lays out again.
    ASSERT_EQ(desktop.Tool({"windowsize", "--sync", window, "1024", "768"}), 0);
    game.Frames(FRAMES_FOR_INPUT);
    EXPECT_EQ(game.WindowSize(), (std::pair<int, int>{1024, 768}));
    EXPECT_TRUE(game.IsShown("New world"));
    game.Screenshot("real-window-resized-1024x768");
    game.Quit();
}

} // namespace
} // namespace palomir
