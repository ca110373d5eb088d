// The command channel through which a test plays the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palomir {

/// Lets a test play the running game over a Unix-domain socket: one command a line, one reply
/// a line ("ok", "ok <value>" or "error <sentence>"). Frames run only when a command asks for
/// them, each one frame of the manual clock, so what the test sees does not depend on the
/// machine's speed.
///
/// Screen positions, taken and given, are those of the window's pointer events: drawable pixels
/// from the bottom left (`Window::DrawableSize`), rounded to whole pixels. `where` answers the
/// point that `tap` presses, and `window` the extent of them all.
///
/// Commands: `frames N`, `advance SECONDS` (requests and jobs in flight finish first unless
/// stalled), `stall on|off`, `scene`, `shown LABEL` (ok yes|no), `click LABEL`, `type TEXT`,
/// `keydown KEY`, `keyup KEY`, `screenshot PATH` (the layout checks' findings follow "ok",
/// separated by tabs), `tap X Y` (a left click at a screen position), `mouse down|up|move X Y
/// [right]` (one pointer event), `wheel X Y NOTCHES` (the wheel turned over a position),
/// `where LABEL` (ok X Y: the centre of a shown control), `window` (ok W H: the drawable size),
/// `screen X Y Z` (ok X Y: where a point of the world is drawn, or ok none), `aim X Y` (ok X Y Z:
/// the free cell a tap there would fill, or ok none), `block X Y Z` (ok ID: the block in a loaded
/// cell of the open world), `animals` (ok, then MOB X Y HOP CLIP for each shown animal in front
/// of the camera: its kind, where a tap hits it, its model's hop in hundredths of a unit and the
/// clip it plays, or "-"), `hold ITEM` (the item into the first hotbar slot, selected), `mount ID`
/// (chooses the mount of that product id), `player` (ok X Y Z: the cell the player stands in),
/// `offline on|off` (new requests fail as with no network), `resize W H` (the window's size in
/// the desktop's units, which are these pixels but on high-density screens), `focus on|off` (the
/// window gains or loses focus), `drawing on|off` (off: no frame is drawn until it is turned on
/// again), `controls` (ok X Y ...: the centres of the controls a player could press now),
/// `overlays` (ok B S: 1 while the blocking or the soft loading overlay is up), `errors` (ok N:
/// errors logged so far), `live` (ok MESHES TEXTURES: how many meshes and textures are alive),
/// `quit`.
class DriverChannel {
public:
    /// Game seconds of one frame.
    static constexpr double FRAME_SECONDS = 1.0 / 45.0;

    DriverChannel() = default;
    DriverChannel(const DriverChannel&) = delete;
    DriverChannel& operator=(const DriverChannel&) = delete;
    ~DriverChannel();

    /// Connects to the test listening at `socketPath`. False with one sentence in `error`.
    bool Connect(const std::string& socketPath, std::string* error);
    /// Carries out commands until the game quits or the test hangs up. The engine must be
    /// running.
    void Run();

    /// The reply to one command line; frames run as it asks. Sets `Quit` once the game quit.
    std::string Execute(std::string_view line);
    bool Quit() const { return quit; }

private:
    bool ReadLine(std::string* line);
    void Reply(std::string_view reply);
    /// Runs `count` frames; false once the game quit.
    bool RunFrames(long count);
    /// Frames, game time and the calendar, the network, focus, drawing and the window. Nothing when
    /// the command is not of this kind.
    std::optional<std::string> TimeCommand(std::string_view command, const std::string& argument);
    /// Keys, text, the mouse and clicks on named controls, as a player makes them. Nothing when the
    /// command is not of this kind.
    std::optional<std::string> InputCommand(std::string_view command, const std::string& argument);
    /// What the screen shows: controls, overlays, labels, the scene and the settings in force.
    /// Nothing when the command is not of this kind.
    std::optional<std::string> ScreenQuery(std::string_view command, const std::string& argument);
    /// What the open world holds: cells, blocks, creatures, ghosts, hints and the time of day.
    /// Nothing when the command is not of this kind.
    std::optional<std::string> WorldQuery(std::string_view command, const std::string& argument);
    /// Changes to the player: what they hold, and stand-ins for what a long session of play would
    /// have given them. Nothing when the command is not of this kind.
    std::optional<std::string> PlayerCommand(std::string_view command, const std::string& argument);
    /// The player: where they stand and look, their hotbar and what they wear. Nothing when the
    /// command is not of this kind.
    std::optional<std::string> PlayerQuery(std::string_view command, const std::string& argument);
    std::string Advance(double seconds);
    std::string Screenshot(const std::string& path);
    std::string Aim(const std::string& argument, bool metCell);
    std::string Animals();
    std::string Bots();
    std::string Vehicles();
    std::string Ghosts();
    std::string Hold(const std::string& argument);
    std::string Mouse(const std::string& argument);
    std::string OnScreen(const std::string& argument);

    int socket = -1;
    std::string received;
    bool stalled = false;
    /// Frames run without drawing until turned back on: a long run nobody looks at.
    bool drawingOff = false;
    bool quit = false;
};

} // namespace palomir
