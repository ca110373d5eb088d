// Plays the real game from a test, as a separate process.
#pragma once

#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

/// Starts the game binary offscreen with its own data folder, manual clock, calendar and seed,
/// and plays it through its driver channel: frames pass only when asked, controls are clicked
/// through real pointer events. Screen positions are the driver channel's: drawable pixels from
/// the bottom left, as the game's pointer events take them. Every failed command fails the running
/// test, and so does an error in the game's log that the test did not announce with `ExpectErrors`
/// (looked for whenever the game quits or is killed). Screenshots go to build/screenshots/, and a
/// screenshot with cut-off text or faulty layout fails the test.
class GameDriver {
public:
    /// Frames a game gets to reach a scene before `WaitForScene` gives up.
    static constexpr int SCENE_FRAMES = 45 * 30;
    /// Game time a control gets to show before `WaitShown` gives up, looked for in steps.
    static constexpr double SHOWN_SECONDS = 10.0;
    static constexpr double SHOWN_POLL_SECONDS = 0.25;
    /// Game time a world gets to stream its land in after it opens, and Home to read its list.
    static constexpr double WORLD_SETTLE_SECONDS = 3.0;
    static constexpr double HOME_SETTLE_SECONDS = 2.0;
    static constexpr double EVENT_SETTLE_SECONDS = 4.0;
    /// Game time the world gets once the tutorial is skipped, for its overlay to go.
    static constexpr double TUTORIAL_SKIP_SECONDS = 0.5;
    /// The middle of the game's 1280 × 720 window.
    static constexpr glm::ivec2 WINDOW_MIDDLE{640, 360};
    /// Degrees the view turns for a pixel of a right-button drag, at the game's own setting.
    static constexpr float DRAG_DEGREES_A_PIXEL = 0.1f;
    /// Moves a drag of the view is made of, a frame apart.
    static constexpr int DRAG_STEPS = 10;

    /// What Home's creation form is filled in with; an empty field keeps the form's choice.
    struct NewWorld {
        std::string seed;
        std::string biome;
    };

    explicit GameDriver(std::string binary, std::vector<std::string> extraArgs = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    /// Starts the game and waits for its channel; false (and a failure) when it does not come.
    bool Start();
    /// Quits the game the way a player does, expecting a clean exit.
    void Quit();
    /// Quits, then starts a new process on the same data folder.
    bool Restart();
    /// Ends the game at once (SIGKILL), as a crash or a power cut would.
    void Kill();
    bool Running() const { return channel >= 0; }
    /// A game that quits by itself with a clean exit (a player pressed Quit) is no failure:
    /// commands to it answer nothing and `Running` turns false.
    void AllowQuitting(bool allowed) { quitAllowed = allowed; }
    /// Announces `count` errors that the game is about to log on purpose.
    void ExpectErrors(int count) { expectedErrors += count; }
    /// Forgets announced errors that did not come: from here on every logged error fails.
    void ExpectNoMoreErrors() { expectedErrors = 0; }
    /// The running game's process id; -1 when none runs.
    pid_t ProcessId() const;

    /// Lets `count` frames of game time pass.
    void Frames(int count);
    /// Lets `seconds` of game time pass, after requests and jobs in flight have finished
    /// (unless stalled).
    void Advance(double seconds);
    /// Holds back answers to HTTP requests, so they seem to hang, until turned off.
    /// Sets how many of an item the player holds.
    void SetStock(int itemId, int count);
    /// Moves the game's calendar on by `seconds` at once (midnight passes), then runs a frame.
    void ShiftCalendar(double seconds);
    void Stall(bool stalled);
    std::string Scene();
    /// Runs frames until the scene is `name`; false (and a failure) when it never comes.
    bool WaitForScene(const std::string& name, int maxFrames = SCENE_FRAMES);
    /// Runs frames until Home, choosing `name` on the way when a first start asks for one, then
    /// closes the seven-day gift that opens there by itself.
    bool ReachHome(const std::string& name = "Tester");
    /// As `ReachHome`, but returns at Home's first frame, before anything opens by itself.
    bool ArriveHome(const std::string& name = "Tester");
    /// From start-up to Home, then a world made with Home's creation form; waits in it for its
    /// land to settle. False (and a failure) when Home or the world never comes.
    bool CreateWorld(const NewWorld& world = {});
    /// To Home, then plays the world its list offers first (the newest) and waits in it for its
    /// land to settle. False (and a failure) when Home or the world never comes.
    bool OpenNewestWorld();
    /// To Home, then into the event's course through its popup, and waits there for its land, a
    /// larger world than most, to settle. False (and a failure) when Home or the world never
    /// comes.
    bool EnterEventWorld();
    /// Skips the first world's tutorial when it shows, then lets the world settle a moment.
    void SkipTutorial();
    /// Presses and releases a key, with frames between, as a player taps it.
    void Press(const std::string& key);
    /// Turns flying on and rises ahead for `seconds` of game time, as a player holding the
    /// jump and forward keys.
    void FlyAhead(double seconds);
    /// Where the player's feet are in the world; the origin (and a failure) when it cannot say.
    glm::vec3 Feet();
    /// The cell the player's feet stand in; the origin (and a failure) when it cannot say.
    glm::ivec3 PlayerCell();
    /// The id of the block in a cell of the world (0 for air); -1 (and a failure) when the game
    /// cannot say.
    int BlockAt(glm::ivec3 cell);
    /// The view's yaw and pitch in degrees: yaw 0 looks along +z and turns toward +x, and a
    /// positive pitch looks down.
    glm::vec2 View();
    /// Drags with the right button, which only turns the view: from `from` by `by` (pixels from
    /// the bottom left, as pointer commands count), a move a frame, then lets go.
    void DragView(glm::ivec2 by, glm::ivec2 from = WINDOW_MIDDLE);
    /// Turns the view to a yaw and pitch, in degrees, with one drag of the right button.
    void LookTo(float yaw, float pitch);
    /// The player's coins once `add` more are given (fewer, when negative); -1 (and a failure)
    /// when the game cannot say.
    int Coins(int add = 0);
    /// Clicks a text field by its text or name and types `text` over what it holds.
    void Retype(const std::string& field, const std::string& text);
    /// Whether a control with this text or name is on screen and uncovered.
    bool IsShown(const std::string& label);
    /// Lets game time pass in steps of `pollSeconds` until `IsShown(label)`; false when
    /// `seconds` pass first.
    bool WaitShown(const std::string& label, double seconds = SHOWN_SECONDS,
                   double pollSeconds = SHOWN_POLL_SECONDS);
    /// Clicks the control once `WaitShown` finds it; a failure, and no click, when it never
    /// shows.
    void ClickWhenShown(const std::string& label, double seconds = SHOWN_SECONDS);
    /// The text that a label with this name (or text) shows now; empty (and a failure) when
    /// there is none.
    std::string Text(const std::string& label);
    /// Clicks a control by its text or name, then lets the click take effect. Fails when it is
    /// missing, hidden or covered.
    void Click(const std::string& label);
    void Type(const std::string& text);
    /// Presses the left button at a screen position ("x y", as `tap` takes it), holds it for
    /// `seconds` of game time, and lets go there: a long press.
    void LongPress(const std::string& point, double seconds);
    /// Keys by the names of `Key` ("Escape", "W", "LeftShift").
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    /// The centre of a shown control, where a tap would press it; nothing (and a failure) when
    /// it is not shown.
    std::optional<glm::ivec2> Where(const std::string& label);
    /// The window's size in pixels: the extent of screen positions.
    std::pair<int, int> WindowSize();
    /// Before `Start` or `Restart`: the game's calendar begins `days` days after the usual
    /// fixed day, as for a player who comes back on a later day.
    void StartDaysLater(int days) { startDays = days; }
    /// Before `Start`: the game opens a real window on this X display rather than offscreen.
    void UseDisplay(std::string x11Display) { display = std::move(x11Display); }
    /// Before `Start`: the game is started through this command line (a program that runs the
    /// rest of its own elsewhere, as in another namespace); none when empty.
    void LaunchThrough(std::vector<std::string> command) { launcher = std::move(command); }
    /// Saves build/screenshots/<name>.png; fails on cut-off text and layout faults.
    void Screenshot(const std::string& name);

    const std::filesystem::path& DataFolder() const { return data.Path(); }
    /// What the game printed and logged, for failure messages.
    std::string Output() const;

    /// The reply to a raw command, "ok" removed; nothing (and a failure) on an error reply or a
    /// lost game.
    std::optional<std::string> Send(const std::string& command);

private:
    void Disconnect();
    /// Whether the game went away by a clean exit that was allowed.
    bool QuitByItself();
    /// Fails the test on errors logged since the last look that were not announced.
    void CheckLoggedErrors();

    std::string binary;
    std::vector<std::string> extraArgs;
    TempFolder data{"journey"};
    TempFolder sockets{"journey-sock"};
    std::unique_ptr<GameProcess> process;
    std::string display;
    std::vector<std::string> launcher;
    int listener = -1;
    int channel = -1;
    std::string received;
    int runs = 0;
    bool quitAllowed = false;
    int startDays = 0;
    int expectedErrors = 0;
    /// How much of the game's log has been looked through for errors.
    std::uintmax_t checkedLogBytes = 0;
};

} // namespace palomir
