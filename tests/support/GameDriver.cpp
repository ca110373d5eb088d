/*
 * Launches the game as a child process and talks to it over a Unix socket, one command line and
 * one reply line at a time. Start listens, launches and accepts the connection; after that every
 * action goes through Send, which records a test failure when the game refuses, hangs or
 * disappears. Small commands build up into journeys such as reaching Home or creating a world. An
 * open channel is what counts as a running game, so losing it turns later commands into failures
 * unless quitting was allowed. Quit and Kill then scan the part of the log that has not been
 * checked yet.
 */
#include "tests/support/GameDriver.h"

#include "app/LaunchOptions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace palomir {

namespace {

constexpr int START_TIMEOUT_MS = 30'000;
/// The longest one command may take: an advance of a game day runs many frames.
constexpr int REPLY_TIMEOUT_MS = 300'000;
constexpr int POLL_SLICE_MS = 50;
constexpr int FRAMES_AFTER_CLICK = 2;
// One step while waiting for a scene. The 1350 steps of SCENE_FRAMES therefore add up to 30 s of
// game time.
constexpr double FRAME_SECONDS = 1.0 / 45.0;
constexpr auto QUIT_TIMEOUT = std::chrono::seconds(30);
/// Where a line of the game's log names its level, after its time stamp.
constexpr size_t LOG_LEVEL_AT = std::char_traits<char>::length("2026-01-01 12:00:00.000");
// Compared at offset 23, straight after the time stamp. The space on each side keeps a longer word
// that merely begins with "error" from matching.
constexpr std::string_view ERROR_LEVEL = " error ";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ScreenshotFolder()
{
    return std::filesystem::path(PALOMIR_ASSET_DIR).parent_path() / "build" / "screenshots";
}

// Empty pieces are dropped, so "a\t\tb" gives "a" and "b", and an empty text gives no parts at
// all. Screenshot relies on the latter: an empty reply means no findings.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t tab = text.find('\t', start);
        const size_t end = tab == std::string::npos ? text.size() : tab;
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

} // namespace

pid_t GameDriver::ProcessId() const
{
    return process ? process->Pid() : -1;
}

GameDriver::GameDriver(std::string binary, std::vector<std::string> extraArgs)
    : binary(std::move(binary)), extraArgs(std::move(extraArgs))
{}

GameDriver::~GameDriver()
{
    Disconnect();
    process.reset();
}

bool GameDriver::Start()
{
    Disconnect();
    // Numbers the output file of this run. Output reads the file with the current number, so it
    // shows the latest process, while the log it adds covers every run on the data folder.
    ++runs;
    const std::string socketPath = (sockets / "driver").string();
    // Each run uses the same path, and bind fails if a socket file from an earlier run is still
    // there.
    std::filesystem::remove(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path exactly is refused as well, because one byte must stay zero to
    // end the string. The copy below leaves that byte as the zeroed address has it.
    if (socketPath.size() >= sizeof(address.sun_path)) {
        ADD_FAILURE() << "socket path too long: " << socketPath;
        return false;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    // The socket must be listening before the process starts, or the game could try to connect too
    // early. A connection made before accept4 waits in the backlog.
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 1) != 0) {
        ADD_FAILURE() << "cannot listen at " << socketPath << ": " << std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = {"--data-dir", data.String(), "--driver", socketPath};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (startDays != 0) {
        constexpr int64_t DAY_MILLIS = 24LL * 3600 * 1000;
        args.insert(args.end(),
                    {"--driver-epoch", std::to_string(LaunchOptions::DEFAULT_DRIVER_EPOCH_MILLIS +
                                                      startDays * DAY_MILLIS)});
    }
    std::string program = binary;
    // With a launcher of "run -x", the program becomes "run" and the arguments become "-x", the
    // game binary, then the game's own arguments. The binary is inserted first so that the
    // launcher's arguments end up ahead of it.
    if (!launcher.empty()) {
        program = launcher.front();
        args.insert(args.begin(), binary);
        args.insert(args.begin(), launcher.begin() + 1, launcher.end());
    }
    process = std::make_unique<GameProcess>(
        program, args, (sockets / ("output-" + std::to_string(runs) + ".txt")).string(), display);
    if (!process->Started()) {
        ADD_FAILURE() << "the game did not start: " << program;
        return false;
    }
    // Waiting in slices of 50 ms lets the loop notice a game that exits before it connects,
    // instead of sitting out the full 30 s. Either way channel stays -1, which is reported below.
    for (int waited = 0; waited < START_TIMEOUT_MS; waited += POLL_SLICE_MS) {
        pollfd ready{listener, POLLIN, 0};
        if (::poll(&ready, 1, POLL_SLICE_MS) > 0) {
            channel = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            break;
        }
        if (process->HasExited()) {
            break;
        }
    }
    ::close(listener);
    listener = -1;
    if (channel < 0) {
        ADD_FAILURE() << "the game did not open its driver channel\n" << Output();
        return false;
    }
    return true;
}

// Does nothing when no game is running, so Restart after a lost or finished game is simply a
// Start. The log is read after the process has ended, so that errors written during its shutdown
// are counted.
void GameDriver::Quit()
{
    if (!Running()) {
        return;
    }
    Send("quit");
    Disconnect();
    EXPECT_EQ(process->Wait(QUIT_TIMEOUT), 0) << Output();
    CheckLoggedErrors();
}

bool GameDriver::Restart()
{
    Quit();
    return Start();
}

void GameDriver::Kill()
{
    Disconnect();
    if (process) {
        process->Kill();
    }
    CheckLoggedErrors();
}

// The log lives in the data folder, which outlasts a restart, so checkedLogBytes marks where the
// previous check ended and old errors are not counted twice. Announced errors are used up as they
// appear: with two announced and one logged, one is still allowed at the next check.
void GameDriver::CheckLoggedErrors()
{
    const std::string log = ReadFile(data / "palomir.log");
    if (log.size() <= checkedLogBytes) {
        return;
    }
    std::istringstream fresh(log.substr(checkedLogBytes));
    checkedLogBytes = log.size();
    std::string errors;
    int count = 0;
    for (std::string line; std::getline(fresh, line);) {
        // "2026-01-01 12:00:00.000 error ...": the level follows the time stamp.
        if (line.size() > LOG_LEVEL_AT &&
            line.compare(LOG_LEVEL_AT, ERROR_LEVEL.size(), ERROR_LEVEL) == 0) {
            errors += line + "\n";
            ++count;
        }
    }
    EXPECT_LE(count, expectedErrors) << "the game logged errors the test did not expect:\n"
                                     << errors;
    expectedErrors = std::max(0, expectedErrors - count);
}

// The channel can close a little before the process ends, so the exit is given up to 10 s. Without
// AllowQuitting the answer is false at once, with no wait.
bool GameDriver::QuitByItself()
{
    constexpr auto EXIT_WAIT = std::chrono::seconds(10);
    return quitAllowed && process && process->Wait(EXIT_WAIT) == 0;
}

void GameDriver::Disconnect()
{
    if (channel >= 0) {
        ::close(channel);
        channel = -1;
    }
    // Bytes left over from one process must not be taken for the first reply of the next.
    received.clear();
}

std::string GameDriver::Output() const
{
    std::string out = ReadFile(sockets / ("output-" + std::to_string(runs) + ".txt"));
    const std::string log = ReadFile(data / "palomir.log");
    return "--- output ---\n" + out + "--- log ---\n" + log;
}

std::optional<std::string> GameDriver::Send(const std::string& command)
{
    if (!Running()) {
        if (!QuitByItself()) {
            ADD_FAILURE() << "the game is not running for: " << command;
        }
        return std::nullopt;
    }
    const std::string line = command + "\n";
    // MSG_NOSIGNAL turns a write to a closed channel into an error return; the default SIGPIPE
    // would end the test process itself.
    if (::send(channel, line.data(), line.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size())) {
        Disconnect();
        if (!QuitByItself()) {
            ADD_FAILURE() << "the game went away before: " << command << "\n" << Output();
        }
        return std::nullopt;
    }
    std::string reply;
    // Reads until a whole line has arrived, since a reply may come in several chunks; bytes after
    // the newline stay in received for the next command. Time is counted only in empty slices, so
    // 6000 of them make up the 300 s limit. The game is killed at that point because a late reply
    // would otherwise be matched to the wrong command.
    for (int waited = 0;;) {
        const size_t end = received.find('\n');
        if (end != std::string::npos) {
            reply = received.substr(0, end);
            received.erase(0, end + 1);
            break;
        }
        pollfd ready{channel, POLLIN, 0};
        const int got = ::poll(&ready, 1, POLL_SLICE_MS);
        if (got == 0) {
            waited += POLL_SLICE_MS;
            if (waited >= REPLY_TIMEOUT_MS) {
                ADD_FAILURE() << "no answer to: " << command << "\n" << Output();
                Kill();
                return std::nullopt;
            }
            continue;
        }
        std::array<char, 4096> chunk{};
        const ssize_t n = got > 0 ? ::read(channel, chunk.data(), chunk.size()) : -1;
        if (n <= 0) {
            Disconnect();
            if (!QuitByItself()) {
                ADD_FAILURE() << "the game went away during: " << command << "\n" << Output();
            }
            return std::nullopt;
        }
        received.append(chunk.data(), static_cast<size_t>(n));
    }
    // A plain "ok" gives an empty string, which still counts as success: callers test whether the
    // optional holds a value, not whether the text is empty. "ok yes" gives "yes", and a reply
    // that does not begin with ok is a failure.
    if (reply == "ok") {
        return std::string();
    }
    if (reply.starts_with("ok ") || reply.starts_with("ok\t")) {
        return reply.substr(3);
    }
    ADD_FAILURE() << command << ": " << reply;
    return std::nullopt;
}

void GameDriver::Frames(int count)
{
    Send("frames " + std::to_string(count));
}

void GameDriver::Advance(double seconds)
{
    // fmt writes enough digits to read back the same double, whereas std::to_string would shorten
    // 1/45 to 0.022222.
    Send(fmt::format("advance {}", seconds));
}

void GameDriver::SetStock(int itemId, int count)
{
    Send(fmt::format("stock {} {}", itemId, count));
}

void GameDriver::ShiftCalendar(double seconds)
{
    Send(fmt::format("calendar {}", seconds));
}

void GameDriver::Stall(bool stalled)
{
    Send(stalled ? "stall on" : "stall off");
}

std::string GameDriver::Scene()
{
    return Send("scene").value_or("");
}

bool GameDriver::WaitForScene(const std::string& name, int maxFrames)
{
    for (int frame = 0; frame < maxFrames && Running(); ++frame) {
        if (Scene() == name) {
            return true;
        }
        // A frame at a time, each after the answers it may be waiting for.
        Advance(FRAME_SECONDS);
    }
    ADD_FAILURE() << "the game did not reach " << name << "; it is at \"" << Scene() << "\"\n"
                  << Output();
    return false;
}

bool GameDriver::ReachHome(const std::string& name)
{
    if (!ArriveHome(name)) {
        return false;
    }
    // The seven-day gift opens by itself soon after the first arrival; a journey that is not
    // about it closes it, as a player would.
    constexpr const char* SEVEN_DAY_GIFT = "Seven-day gift";
    constexpr double GIFT_OPENS_SECONDS = 4.0;
    constexpr double POLL_SECONDS = 0.25;
    // Looks up to 16 times, a quarter second apart. A gift that does not open is no failure, but
    // the call then spends the full 4 s of game time.
    for (double waited = 0.0; waited < GIFT_OPENS_SECONDS; waited += POLL_SECONDS) {
        Advance(POLL_SECONDS);
        if (IsShown(SEVEN_DAY_GIFT)) {
            KeyDown("Escape");
            KeyUp("Escape");
            Advance(POLL_SECONDS);
            break;
        }
    }
    return true;
}

bool GameDriver::ArriveHome(const std::string& name)
{
    constexpr const char* NAME_FIELD = "Name field";
    constexpr double HOME_AFTER_NAMING_SECONDS = 1.0;
    for (int frame = 0; frame < SCENE_FRAMES && Running(); ++frame) {
        if (Scene() == "Home") {
            return true;
        }
        if (IsShown(NAME_FIELD)) {
            Retype(NAME_FIELD, name);
            Click("Play");
            if (!WaitForScene("Home")) {
                return false;
            }
            // Home's first replies arrive while a start without naming still shows the closing
            // loading overlay; let them come before the journey goes on.
            Advance(HOME_AFTER_NAMING_SECONDS);
            return true;
        }
        Advance(FRAME_SECONDS);
    }
    // With zero frames the loop in WaitForScene is skipped, so this records the failure with the
    // current scene and output, and returns false.
    return WaitForScene("Home", 0);
}

void GameDriver::Retype(const std::string& field, const std::string& text)
{
    // A player's way: to the end of the text, rub it all out, type anew.
    // A frame a key, as a player presses them.
    constexpr int MOST_CHARACTERS = 32;
    Click(field);
    KeyDown("End");
    KeyUp("End");
    Frames(1);
    // The field is cleared by a fixed 32 presses; a longer text would keep its first characters in
    // front of the new one.
    for (int i = 0; i < MOST_CHARACTERS; ++i) {
        KeyDown("Backspace");
        KeyUp("Backspace");
        Frames(1);
    }
    Type(text);
    Frames(1);
}

bool GameDriver::IsShown(const std::string& label)
{
    return Send("shown " + label) == "yes";
}

bool GameDriver::WaitShown(const std::string& label, double seconds, double pollSeconds)
{
    // The defaults allow 40 steps of 0.25 s. The extra look after the loop covers a control that
    // appears during the last step.
    for (double waited = 0.0; waited < seconds; waited += pollSeconds) {
        if (IsShown(label)) {
            return true;
        }
        Advance(pollSeconds);
    }
    return IsShown(label);
}

void GameDriver::ClickWhenShown(const std::string& label, double seconds)
{
    if (!WaitShown(label, seconds)) {
        ADD_FAILURE() << label << " never showed\n" << Output();
        return;
    }
    Click(label);
}

// A control that never shows is recorded as a failure but does not end the journey here; the false
// comes from ReachHome or WaitForScene.
bool GameDriver::CreateWorld(const NewWorld& world)
{
    if (!ReachHome()) {
        return false;
    }
    ClickWhenShown("New world");
    if (!world.seed.empty()) {
        ClickWhenShown("Seed (optional)");
        Type(world.seed);
    }
    if (!world.biome.empty()) {
        ClickWhenShown(world.biome);
    }
    ClickWhenShown("Create");
    if (!WaitForScene("Main")) {
        return false;
    }
    Advance(WORLD_SETTLE_SECONDS);
    return true;
}

bool GameDriver::OpenNewestWorld()
{
    if (!ReachHome()) {
        return false;
    }
    // The list picks the newest world once it has read the device and the server.
    Advance(HOME_SETTLE_SECONDS);
    ClickWhenShown("Play");
    if (!WaitForScene("Main")) {
        return false;
    }
    Advance(WORLD_SETTLE_SECONDS);
    return true;
}

bool GameDriver::EnterEventWorld()
{
    if (!ReachHome()) {
        return false;
    }
    Advance(HOME_SETTLE_SECONDS);
    ClickWhenShown("Event");
    ClickWhenShown("Enter");
    if (!WaitForScene("Main")) {
        return false;
    }
    Advance(EVENT_SETTLE_SECONDS);
    return true;
}

// A tutorial that does not show is accepted, at the cost of the full 10 s wait.
void GameDriver::SkipTutorial()
{
    if (WaitShown("Skip")) {
        Click("Skip");
        Advance(TUTORIAL_SKIP_SECONDS);
    }
}

glm::vec3 GameDriver::Feet()
{
    glm::vec3 feet{0.0f};
    std::istringstream(Send("position").value_or("")) >> feet.x >> feet.y >> feet.z;
    return feet;
}

glm::ivec3 GameDriver::PlayerCell()
{
    glm::ivec3 cell{0};
    std::istringstream(Send("player").value_or("")) >> cell.x >> cell.y >> cell.z;
    return cell;
}

int GameDriver::BlockAt(glm::ivec3 cell)
{
    const auto reply = Send(fmt::format("block {} {} {}", cell.x, cell.y, cell.z));
    return reply ? std::stoi(*reply) : -1;
}

glm::vec2 GameDriver::View()
{
    glm::vec2 view{0.0f};
    std::istringstream(Send("view").value_or("")) >> view.x >> view.y;
    return view;
}

void GameDriver::DragView(glm::ivec2 by, glm::ivec2 from)
{
    const auto at = [&](glm::ivec2 p) { return fmt::format("{} {} right", p.x, p.y); };
    Send("mouse down " + at(from));
    Frames(1);
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        // Multiplying before the integer division makes the last move land exactly on the target.
        // A drag of 25 pixels goes through 2, 5, 7 and so on to 25; dividing first would stop at
        // 20.
        Send("mouse move " + at(from + by * i / DRAG_STEPS));
        Frames(1);
    }
    Send("mouse up " + at(from + by));
    Frames(2);
}

void GameDriver::LookTo(float yaw, float pitch)
{
    const glm::vec2 now = View();
    // Takes the shorter way round: from yaw 350 to 10 the difference is -340, which becomes a turn
    // of 20 degrees, or 200 pixels at 0.1 degrees each.
    const float turn = std::remainder(yaw - now.x, 360.0f);
    // The pointer counts up from the bottom of the window, and a positive pitch looks down.
    DragView(glm::ivec2(glm::round(glm::vec2(turn, now.y - pitch) / DRAG_DEGREES_A_PIXEL)));
}

int GameDriver::Coins(int add)
{
    // Stays -1 when the command fails, because reading from an empty text leaves the number
    // untouched.
    int coins = -1;
    std::istringstream(Send("coins " + std::to_string(add)).value_or("")) >> coins;
    return coins;
}

void GameDriver::FlyAhead(double seconds)
{
    Press("G");
    KeyDown("Space");
    KeyDown("W");
    Advance(seconds);
    KeyUp("Space");
    KeyUp("W");
}

void GameDriver::Press(const std::string& key)
{
    KeyDown(key);
    Frames(2);
    KeyUp(key);
    Frames(2);
}

std::string GameDriver::Text(const std::string& label)
{
    return Send("text " + label).value_or("");
}

void GameDriver::Click(const std::string& label)
{
    if (Send("click " + label)) {
        Frames(FRAMES_AFTER_CLICK);
    }
}

void GameDriver::LongPress(const std::string& point, double seconds)
{
    // The hold and the release are skipped when the press was refused, so one fault gives one
    // failure.
    if (Send("mouse down " + point)) {
        Advance(seconds);
        Send("mouse up " + point);
        Frames(FRAMES_AFTER_CLICK);
    }
}

void GameDriver::Type(const std::string& text)
{
    Send("type " + text);
}

void GameDriver::KeyDown(const std::string& key)
{
    Send("keydown " + key);
}

void GameDriver::KeyUp(const std::string& key)
{
    Send("keyup " + key);
}

std::optional<glm::ivec2> GameDriver::Where(const std::string& label)
{
    const std::optional<std::string> reply = Send("where " + label);
    glm::ivec2 at{0};
    if (!reply || std::sscanf(reply->c_str(), "%d %d", &at.x, &at.y) != 2) {
        return std::nullopt;
    }
    return at;
}

std::pair<int, int> GameDriver::WindowSize()
{
    const std::optional<std::string> reply = Send("window");
    std::pair<int, int> size{0, 0};
    if (reply && std::sscanf(reply->c_str(), "%d %d", &size.first, &size.second) != 2) {
        ADD_FAILURE() << "the window's size cannot be read from " << *reply;
    }
    return size;
}

void GameDriver::Screenshot(const std::string& name)
{
    std::filesystem::create_directories(ScreenshotFolder());
    const std::filesystem::path path = ScreenshotFolder() / (name + ".png");
    const std::optional<std::string> findings = Send("screenshot " + path.string());
    if (!findings) {
        return;
    }
    // Each finding becomes its own failure, so a single screenshot can report several layout
    // faults.
    for (const std::string& finding : SplitTabs(*findings)) {
        ADD_FAILURE() << name << ": " << finding;
    }
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

} // namespace palomir
