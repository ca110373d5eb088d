// A monkey plays: seeded random clicks, keys, drags, wheels, typing, resizes, focus changes and
// server faults across every scene it can reach, the developers' editors included, with drawing
// off. The game never crashes, logs no error, and no loading overlay stays up past a bound once
// the server answers again. CI plays a short run; PALOMIR_MONKEY_FRAMES and PALOMIR_MONKEY_SEED
// ask for a long one.
#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr long CI_FRAMES = 3000;
constexpr unsigned DEFAULT_SEED = 7;
/// The window sizes every screen must fit.
constexpr std::pair<int, int> SIZES[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
constexpr const char* KEYS[] = {"W",      "A",     "S",         "D",      "Space",  "LeftShift",
                                "Escape", "Enter", "Backspace", "Tab",    "E",      "Q",
                                "G",      "F",     "Digit1",    "Digit2", "Digit9", "Up",
                                "Down",   "Left",  "Right",     "F1",     "Delete"};
constexpr const char* TEXTS[] = {"Harbour", "a",  "<color=red>x</color>",
                                 "😀🏠",    "  ", "99999999999"};
/// Doors to the places a monkey finds only rarely by chance: one of them is taken, when shown,
/// on a few of its moves. "F10" opens the developers' menu and its editors.
constexpr const char* ENTRANCES[] = {"New world", "Create",      "Play",  "Explore", "Visit",
                                     "Costumes",  "Mounts",      "Event", "Enter",   "Blueprints",
                                     "Build",     "Area editor", "Mail",  "Quests",  "Exit"};
/// A label that shows each place is open, to tell where the monkey has been.
constexpr std::pair<const char*, const char*> PLACES[] = {{"Home", "New world"},
                                                          {"gallery", "Search field"},
                                                          {"costume shop", "Buy Red cap"},
                                                          {"mount shop", "Buy Pig"},
                                                          {"event", "Enter"},
                                                          {"editor", "Clear the box"},
                                                          {"blueprints", "My blueprints"},
                                                          {"mail", "Claim all"},
                                                          {"quests", "Play for 10 minutes"}};
/// Moves between two looks at which places are open.
constexpr long PLACE_CHECK_MOVES = 15;
/// Game seconds for overlays to lift once the faults have ended: longer than any request's
/// time-out.
constexpr double LIFT_SECONDS = 45.0;
/// Frames after a server fault in which the requests it failed may still report.
constexpr long FAULT_ECHO_FRAMES = 60;
constexpr int FRAMES_PER_SECOND = 45;
/// Game seconds a loading overlay may stay up while the server answers before the monkey stops
/// to let the game settle; one still up after that never lifts.
constexpr long OVERLAY_BOUND_SECONDS = 45;
/// Frames between two lines that tell how far a long run has come.
constexpr long PROGRESS_FRAMES = 10000;
/// Lines of the game's log and output a failure shows: a long run's whole log is too much to read.
constexpr size_t SHOWN_LINES = 150;

/// The last `count` lines of a text.
std::string Tail(const std::string& text, size_t count)
{
    size_t start = text.size();
    for (size_t lines = 0; start > 0 && lines <= count;) {
        start = text.rfind('\n', start - 1);
        if (start == std::string::npos) {
            return text;
        }
        ++lines;
    }
    return text.substr(start + 1);
}

long EnvNumber(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

class MonkeyJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    void TearDown() override { game.Quit(); }

    // The developers' menu holds the editors, so the monkey reaches them too.
    GameDriver game{PALOMIR_GAME_BINARY, {"--developer"}};
    std::mt19937 random{static_cast<unsigned>(EnvNumber("PALOMIR_MONKEY_SEED", DEFAULT_SEED))};
    long frames = 0;
    int width = SIZES[0].first;
    int height = SIZES[0].second;
    bool stalled = false;
    bool offline = false;
    std::string recent;
    std::set<std::string> scenes;
    std::set<std::string> places;
    long moves = 0;
    /// Frames since the last server fault ended; a failed request may be logged until then.
    long framesSinceFault = 0;
    int faultErrors = 0;
    /// The frame since which a loading overlay has been up with the server answering.
    long overlaySince = 0;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    void Run(int count)
    {
        game.Frames(count);
        frames += count;
    }

    /// A point of the window, from the bottom left, as `mouse` takes it.
    std::string Point() { return fmt::format("{} {}", Pick(width), Pick(height)); }

    /// The centre of a control a player could press now, or a random point when none is shown.
    std::string Control()
    {
        std::istringstream reply(game.Send("controls").value_or(""));
        std::vector<std::string> centres;
        for (std::string x, y; reply >> x >> y;) {
            centres.push_back(x.append(" ").append(y));
        }
        return centres.empty() ? Point() : centres[Pick(static_cast<int>(centres.size()))];
    }

    void Remember(const std::string& action)
    {
        recent += action + "; ";
        constexpr size_t KEPT = 2000;
        if (recent.size() > KEPT) {
            recent.erase(0, recent.size() - KEPT);
        }
    }

    /// Takes one of the doors that is shown; false when none is.
    bool TakeEntrance(std::string& action)
    {
        const std::string door = ENTRANCES[Pick(std::size(ENTRANCES))];
        if (door == "Area editor") {
            game.KeyDown("F10");
            Run(2);
            game.KeyUp("F10");
            Run(2);
        }
        if (!game.IsShown(door)) {
            return false;
        }
        action = "enter " + door;
        game.Send("click " + door);
        return true;
    }

    void NotePlaces()
    {
        for (const auto& [place, label] : PLACES) {
            if (game.IsShown(label)) {
                places.insert(place);
            }
        }
        if (game.Scene() == "Main") {
            places.insert("world");
        }
    }

    void Act()
    {
        if (++moves % PLACE_CHECK_MOVES == 0) {
            NotePlaces();
        }
        const int choice = Pick(100);
        std::string action;
        if (choice >= 94 && TakeEntrance(action)) {
            Remember(action);
            Run(1 + Pick(12));
            return;
        }
        if (choice < 25) {
            action = "tap " + Control();
            game.Send(action);
        } else if (choice < 35) {
            action = "tap " + Point();
            game.Send(action);
        } else if (choice < 45) {
            const std::string from = Point();
            action = "drag " + from;
            game.Send("mouse down " + from);
            for (int step = 0, steps = 1 + Pick(6); step < steps; ++step) {
                game.Send("mouse move " + Point());
                Run(1);
            }
            game.Send("mouse up " + Point());
        } else if (choice < 65) {
            const std::string key = KEYS[Pick(std::size(KEYS))];
            action = "key " + key;
            game.KeyDown(key);
            Run(1 + Pick(30));
            game.KeyUp(key);
        } else if (choice < 70) {
            action = fmt::format("wheel {} {}", Point(), Pick(7) - 3);
            game.Send(action);
        } else if (choice < 74) {
            const std::string text = TEXTS[Pick(std::size(TEXTS))];
            action = "type " + text;
            game.Type(text);
        } else if (choice < 77) {
            const auto [w, h] = SIZES[Pick(std::size(SIZES))];
            width = w;
            height = h;
            action = fmt::format("resize {} {}", w, h);
            game.Send(action);
        } else if (choice < 80) {
            action = "focus off";
            game.Send(action);
            Run(1 + Pick(20));
            game.Send("focus on");
        } else if (choice < 84) {
            stalled = !stalled;
            action = stalled ? "stall on" : "stall off";
            game.Send(action);
        } else if (choice < 88) {
            offline = !offline;
            action = offline ? "offline on" : "offline off";
            game.Send(action);
        } else {
            action = "wait";
        }
        Remember(action);
        Run(1 + Pick(12));
    }

    /// Starts the game afresh when the monkey quit it (the Quit button, a closed window).
    void KeepRunning()
    {
        if (game.Running() && game.Send("scene")) {
            return;
        }
        ASSERT_TRUE(game.Start());
        game.Send("drawing off");
        stalled = offline = false;
        overlaySince = frames;
        width = SIZES[0].first;
        height = SIZES[0].second;
    }

    /// What the game printed and logged lately, for a failure message.
    std::string Recently() const
    {
        const std::string output = game.Output();
        const size_t log = output.find("--- log ---");
        if (log == std::string::npos) {
            return Tail(output, SHOWN_LINES);
        }
        return Tail(output.substr(0, log), SHOWN_LINES) + "--- log ---\n" +
               Tail(output.substr(log), SHOWN_LINES);
    }

    bool OverlayUp() { return game.Send("overlays").value_or("0 0") != "0 0"; }

    /// A loading overlay may stay up while its answers are held back; once the server answers,
    /// one that has been up past the bound gets a settling pause and must lift in it.
    void CheckOverlays(const std::string& scene)
    {
        if (stalled || !OverlayUp()) {
            overlaySince = frames;
            return;
        }
        if (frames - overlaySince <= OVERLAY_BOUND_SECONDS * FRAMES_PER_SECOND) {
            return;
        }
        game.Advance(LIFT_SECONDS);
        frames += static_cast<long>(LIFT_SECONDS) * FRAMES_PER_SECOND;
        EXPECT_FALSE(OverlayUp()) << "an overlay never lifted in " << scene << " after " << recent
                                  << "\n"
                                  << Recently();
        overlaySince = frames;
    }

    int Errors()
    {
        const auto reply = game.Send("errors");
        return reply ? std::stoi(*reply) : -1;
    }
};

TEST_F(MonkeyJourney, RandomPlayNeverCrashesLogsAnErrorOrLeavesAnOverlayUp)
{
    const long total = EnvNumber("PALOMIR_MONKEY_FRAMES", CI_FRAMES);
    game.AllowQuitting(true);
    game.Send("drawing off");
    ASSERT_TRUE(game.ReachHome());
    int errors = Errors();
    while (frames < total && !HasFailure()) {
        const long before = frames;
        Act();
        const std::string scene = game.Scene();
        scenes.insert(scene);
        if (frames / PROGRESS_FRAMES != before / PROGRESS_FRAMES) {
            std::printf("%ld frames, in %s\n", frames, scene.c_str());
            std::fflush(stdout);
        }
        if (!game.Running()) {
            // Quitting is a player's right; a crash is not.
            ASSERT_EQ(game.Output().find("ERROR: AddressSanitizer"), std::string::npos)
                << game.Output();
            ASSERT_EQ(game.Output().find("runtime error:"), std::string::npos) << Recently();
            KeepRunning();
            errors = Errors();
            continue;
        }
        const int now = Errors();
        if (stalled || offline || frames - framesSinceFault < FAULT_ECHO_FRAMES) {
            // A request the fault made fail may say so in the log.
            faultErrors += now - errors;
            game.ExpectErrors(now - errors);
            if (stalled || offline) {
                framesSinceFault = frames;
            }
        } else {
            EXPECT_EQ(now, errors) << "in " << scene << " after " << recent << "\n" << Recently();
        }
        errors = now;
        CheckOverlays(scene);
    }
    game.Send("stall off");
    game.Send("offline off");
    game.Advance(LIFT_SECONDS);
    EXPECT_EQ(game.Send("overlays").value_or(""), "0 0")
        << "an overlay is still up in " << game.Scene() << " after " << recent << "\n"
        << Recently();
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("errors_under_faults", faultErrors);
    std::string seen;
    for (const std::string& scene : scenes) {
        seen += scene + " ";
    }
    RecordProperty("scenes", seen);
    std::string visited;
    for (const std::string& place : places) {
        visited += place + ", ";
    }
    RecordProperty("places", visited);
    std::printf("%ld frames through the scenes %s; places seen: %s%d errors logged under server "
                "faults\n",
                frames, seen.c_str(), visited.c_str(), faultErrors);
}

} // namespace
} // namespace palomir
