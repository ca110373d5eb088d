// POSIX sockets: the channel is local to this machine and only for tests.
#include "app/DriverChannel.h"

#include "actors/bots/BotCharacter.h"
#include "actors/bots/HintInstructions.h"
#include "actors/camera/CameraSystem.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/mobs/ChunkBindedMob.h"
#include "actors/player/GuideBox.h"
#include "actors/player/Player.h"
#include "actors/vehicles/VehicleVariant.h"
#include "blocklogic/environment/DaytimeSystem.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "online/player/CurrencyData.h"
#include "online/sync/CostumeData.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

#include "online/player/SharedInventory.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Jobs.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiInspector.h"
#include "platform/ui/UiText.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/player/NameLabel.h"
#include "ui/tutorial/MainTutorialFlow.h"

#include <fmt/format.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

namespace palomir {

namespace {

/// Real seconds that requests and jobs in flight get to finish before time moves on.
constexpr double SETTLE_SECONDS = 30.0;
/// The longest stretch one command may ask for, so a typo cannot hang the game for days.
constexpr double MAX_ADVANCE_SECONDS = 7.0 * 24 * 3600;
constexpr double MILLIS_PER_SECOND = 1000.0;
/// Runners start on hints closer than this (squared) to the player.
constexpr int NEAR_HINT_SQR = 100;
// The limit of 604800 seconds again, counted in frames for the "frames" command.
constexpr long MAX_FRAMES = static_cast<long>(MAX_ADVANCE_SECONDS / DriverChannel::FRAME_SECONDS);

// The keys' names, in the order of `Key`.
// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> KEY_NAMES = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9",
    "Space", "Enter", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period",
    "Slash", "Backslash",
    "Backquote", "KeypadPlus", "KeypadMinus", "Keypad3", "Keypad0", "Keypad2",
};
// clang-format on
static_assert(KEY_NAMES.back() == "Keypad2");

// Matches the exact spelling, case included. The search starts at 1, so "None" and an unknown name
// both give Key::None, which InputCommand reports as no such key.
Key KeyNamed(std::string_view name)
{
    for (size_t i = 1; i < KEY_NAMES.size(); ++i) {
        if (KEY_NAMES[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::None;
}

// Every failed command answers through this prefix, while successful ones begin with "ok", so the
// driver can tell them apart by the first word.
std::string Error(std::string_view sentence)
{
    return fmt::format("error {}", sentence);
}

/// One line of a reply: no line breaks or tabs inside a finding.
std::string OnOneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return text;
}

// The whole text must be one number that is not negative: "12" passes, while "", "12x" and "-1"
// fail. `out` may have been written even when the result is false.
bool ParseCount(std::string_view text, long* out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size() && *out >= 0;
}

// from_chars also accepts "inf" and "nan", which the finite check turns away. "1.5" passes;
// "700000" fails because it exceeds the limit of 604800.
bool ParseSeconds(std::string_view text, double* out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(*out) &&
           *out >= 0.0 && *out <= MAX_ADVANCE_SECONDS;
}

/// Numbers separated by single spaces, exactly as many as `out` holds.
bool ParseNumbers(std::string_view text, std::span<float> out)
{
    // Takes one number off the front of the text in each round. On failure the earlier places of
    // `out` are already filled, so callers must not use them.
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t space = text.find(' ');
        const std::string_view part = text.substr(0, space);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        if (ec != std::errc() || end != part.data() + part.size() || !std::isfinite(out[i])) {
            return false;
        }
        // A missing space must coincide with the last number. With two wanted, "10" fails in the
        // first round because no space follows, and "10 20 30" fails in the second because one
        // does. Two spaces in a row leave an empty part, which fails above.
        if ((space == std::string_view::npos) != (i + 1 == out.size())) {
            return false;
        }
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return true;
}

// Leaves `out` untouched on failure; callers pass an uninitialised vector and may read it only
// after true.
bool ParsePoint(std::string_view text, glm::vec2* out)
{
    std::array<float, 2> v{};
    if (!ParseNumbers(text, v)) {
        return false;
    }
    *out = {v[0], v[1]};
    return true;
}

// Takes fractions too, so a position can be given where a cell is wanted. Floor, unlike a plain
// cast, rounds downwards below zero: "-0.5 3.9 7" is the cell -1 3 7.
bool ParseCell(std::string_view text, glm::ivec3* out)
{
    std::array<float, 3> v{};
    if (!ParseNumbers(text, v)) {
        return false;
    }
    *out = glm::ivec3(std::floor(v[0]), std::floor(v[1]), std::floor(v[2]));
    return true;
}

} // namespace

DriverChannel::~DriverChannel()
{
    // Also closes a socket whose connection failed, since Connect leaves it in the member.
    if (socket >= 0) {
        ::close(socket);
    }
}

bool DriverChannel::Connect(const std::string& socketPath, std::string* error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the field is refused too, because its last byte must stay zero: the copy
    // below brings no terminator and relies on the zeroed address.
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        *error = fmt::format("The driver socket \"{}\" is not a usable socket path.", socketPath);
        return false;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        *error = fmt::format("The driver socket \"{}\" does not answer: {}.", socketPath,
                             std::strerror(errno));
        return false;
    }
    return true;
}

// Serves the driver in strict turns: one line is read, carried out in full and answered before the
// next is looked at. It returns after a quit or when the driver hangs up, and RunApplication then
// saves and closes the game.
void DriverChannel::Run()
{
    std::string line;
    // `quit` is set by the quit command or by a frame that reports the engine's end. The command
    // that was running still gets its reply, as the flag is looked at only here.
    while (!quit && ReadLine(&line)) {
        Reply(Execute(line));
    }
    if (!quit) {
        // The test hung up: leave as after a quit, saving what the player had.
        Engine::RequestQuit();
        // One step follows the request, as in the quit command, but the clock is not advanced for
        // it.
        Engine::Step();
    }
}

bool DriverChannel::ReadLine(std::string* line)
{
    // Bytes beyond the first line break wait in `received` for later calls. If "frames 1" and
    // "quit" arrive in one read, the first call returns "frames 1" and the second returns "quit"
    // without touching the socket.
    for (;;) {
        const size_t end = received.find('\n');
        if (end != std::string::npos) {
            *line = received.substr(0, end);
            received.erase(0, end + 1);
            return true;
        }
        std::array<char, 4096> chunk{};
        const ssize_t n = ::read(socket, chunk.data(), chunk.size());
        // A signal can interrupt the read before anything arrives; that is no hang-up, so it tries
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the driver closed its end. A last line without its line break is dropped, not
        // executed.
        if (n <= 0) {
            return false;
        }
        received.append(chunk.data(), static_cast<size_t>(n));
    }
}

void DriverChannel::Reply(std::string_view reply)
{
    std::string out = OnOneLine(std::string(reply));
    out += '\n';
    size_t sent = 0;
    // send may take only part of a long reply, so the loop goes on from where the last call
    // stopped.
    while (sent < out.size()) {
        // Without MSG_NOSIGNAL, writing to a driver that has gone would raise SIGPIPE and end the
        // process before the player's data is saved.
        const ssize_t n = ::send(socket, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A lost driver is not reported here; Run learns of it when ReadLine finds the end of the
        // stream.
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

// Plays frames back to back without waiting for requests or jobs, which is what Advance adds.
// False means the game is over; callers may ignore it, because `quit` keeps that knowledge.
bool DriverChannel::RunFrames(long count)
{
    for (long i = 0; i < count && !quit; ++i) {
        // A driven game's clock is manual, so time passes only through this call. It comes before
        // the step so that the frame sees its own share of time.
        Clock::Advance(FRAME_SECONDS);
        quit = !Engine::Step();
    }
    return !quit;
}

std::string DriverChannel::Advance(double seconds)
{
    // Rounds up to whole frames, less a hair for floating-point error: a quotient of 10.0000000001
    // gives 10 frames, not 11. Zero seconds runs none.
    const auto frames = static_cast<long>(std::ceil(seconds / FRAME_SECONDS - 1e-9));
    for (long i = 0; i < frames && !quit; ++i) {
        // Letting work in flight finish before each frame ties its result to a frame instead of to
        // the machine's speed, so runs repeat. While stalled, requests are held on purpose and
        // waiting would only end in the error below. Requests and jobs each get the full time.
        if (!stalled &&
            (!Http::WaitForInFlight(SETTLE_SECONDS) || !Jobs::WaitForInFlight(SETTLE_SECONDS))) {
            // Earlier rounds may have paused drawing, so the driver's own choice is restored on
            // this way out too.
            Engine::PauseDrawing(drawingOff);
            return Error(
                fmt::format("Requests or jobs were still running after {} s.", SETTLE_SECONDS));
        }
        // Only the last frame is drawn: nobody looks at the others.
        Engine::PauseDrawing(drawingOff || i + 1 < frames);
        // If this frame ends the game, `quit` stops the loop.
        RunFrames(1);
    }
    // A quit can end the loop before the last frame, with drawing still paused; this puts back
    // what the "drawing" command chose.
    Engine::PauseDrawing(drawingOff);
    return "ok";
}

std::string DriverChannel::Screenshot(const std::string& path)
{
    const Image picture = Renderer::Screenshot();
    if (picture.Empty()) {
        return Error("There is no window to take a picture of.");
    }
    // A path that cannot be written is answered as an error, so that an exception does not end the
    // game in the middle of a test.
    try {
        Files::Write(path, picture.EncodePng());
    } catch (const std::exception& e) {
        return Error(e.what());
    }
    // Cut-off texts and layout faults do not fail the command: the picture is written by now, and
    // they follow the "ok" for the test to judge.
    std::string reply = "ok";
    for (const std::string& text : UiInspector::CutOffTexts()) {
        reply += "\tcut off: " + OnOneLine(text);
    }
    for (const std::string& fault : UiInspector::LayoutFaults()) {
        reply += "\t" + OnOneLine(fault);
    }
    return reply;
}

// Serves both "aim" and "meets". They share one targeting and differ only in the cell reported:
// `metCell` gives the one that was hit, otherwise the one before it on the way there.
std::string DriverChannel::Aim(const std::string& argument, bool metCell)
{
    glm::vec2 at;
    if (!ParsePoint(argument, &at)) {
        return Error(fmt::format("\"{}\" is not a screen position.", argument));
    }
    CameraSystem* cameras = CameraSystem::Instance();
    if (!cameras) {
        return Error("There is no camera to aim with.");
    }
    // The targeting alone: a tap would also give a tapped animal or guide box its answer.
    bool canPlace = false;
    const auto hit = cameras->Target(at, cameras->Reach(), &canPlace);
    // Both commands answer "none" when nothing is hit within reach or when the target does not
    // allow placing.
    if (!hit || !canPlace) {
        return "ok none";
    }
    const glm::ivec3 cell = metCell ? hit->pos : hit->lastPos;
    return fmt::format("ok {} {} {}", cell.x, cell.y, cell.z);
}

std::string DriverChannel::Animals()
{
    CameraSystem* cameras = CameraSystem::Instance();
    const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
    if (!camera) {
        return Error("There is no camera to look with.");
    }
    // Each shown animal in front of the camera: its mob id and where its middle is on screen,
    // in the positions `tap` takes.
    std::string reply = "ok";
    // One list gathers the animals of all scene roots, so the loop counts on each call adding to
    // it.
    std::vector<ChunkBindedMob*> mobs;
    for (SceneObject* root : SceneManager::Roots()) {
        root->GetComponentsInChildren(mobs);
    }
    for (const ChunkBindedMob* mob : mobs) {
        // The transform marks the feet; the lift of 0.4 brings the point to the body, where a tap
        // would land.
        const glm::vec3 middle = mob->GetTransform().Position() + glm::vec3(0.0f, 0.4f, 0.0f);
        const glm::vec3 screen = camera->WorldToScreenPoint(middle);
        // A depth of zero or less lies behind the camera, where the x and y would mean nothing.
        if (screen.z <= 0.0f || !mob->Owner().ActiveInHierarchy()) {
            continue;
        }
        // How high its model hops above its feet, in hundredths: a tapped animal jumps.
        const SceneObject& owner = mob->Owner();
        // Takes the first child as the model. Only its local height is read, so the height of the
        // ground under the animal does not count.
        const float hop =
            owner.ChildCount() > 0 ? owner.Child(0).GetTransform().LocalPosition().y : 0.0f;
        // What its model plays: "interact" while it greets the player.
        std::string clip = "-";
        if (owner.ChildCount() > 0) {
            // Any missing link, from the player to its layer to a current state, leaves the "-",
            // so each animal still fills five words.
            if (auto* clips = owner.Child(0).GetComponent<ClipPlayer>()) {
                const ClipLayer* base = clips->FindLayer(0);
                if (const ClipState* state = base ? base->Current() : nullptr) {
                    clip = state->Clip().Name();
                }
            }
        }
        // A model 0.25 above its feet is sent as 25, which keeps the reply free of fractions.
        reply += fmt::format(" {} {} {} {} {}", mob->mobId, std::lround(screen.x),
                             std::lround(screen.y), std::lround(hop * 100.0f), clip);
    }
    return reply;
}

std::string DriverChannel::Ghosts()
{
    // Each placed blueprint's ghost: its built and total blocks, then each cell offered now
    // with the block it wants.
    std::string reply = "ok";
    for (const Ref<BlueprintGroupVisualizer>& ref : BlueprintGhosts::Visualizers()) {
        const BlueprintGroupVisualizer* ghost = ref.Get();
        // A visualizer may be gone or no longer valid while its reference is still listed; it is
        // left out altogether.
        if (!ghost || !ghost->IsValid()) {
            continue;
        }
        // The semicolon starts a new ghost, as the number of cells varies. "ok ; 2 10 5 6 7 3" is
        // one ghost with 2 of 10 blocks built, whose cell 5 6 7 wants block 3.
        reply +=
            fmt::format(" ; {} {}", ghost->BakedData().Progress(), ghost->BakedData().BlockCount());
        for (const BlueprintGroupVisualizer::GhostBlock& block : ghost->Blocks()) {
            reply += fmt::format(" {} {} {} {}", block.worldPos.x, block.worldPos.y,
                                 block.worldPos.z, block.blockID);
        }
    }
    return reply;
}

std::string DriverChannel::Bots()
{
    // Each bot of the world: its kind, the pieces of its outfit, the name over its head, where
    // its middle is on screen (-1 -1 behind the camera), and where its feet are in the world.
    CameraSystem* cameras = CameraSystem::Instance();
    // No camera is no error here, unlike for the animals: names, outfits and places in the world
    // can still be told.
    const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
    std::string reply = "ok";
    std::vector<BotCharacter*> bots;
    for (SceneObject* root : SceneManager::Roots()) {
        root->GetComponentsInChildren(bots);
    }
    for (const BotCharacter* bot : bots) {
        const NameLabel* label = bot->Owner().GetComponentInChildren<NameLabel>();
        // A bot without a label, or with an empty name, gets "-" so that the words after it keep
        // their places.
        std::string name = label && !label->CharacterName().empty() ? label->CharacterName() : "-";
        std::replace(name.begin(), name.end(), ' ', '_'); // one word in the reply
        // The depth of zero makes `seen` false below when there is no camera to replace this
        // value.
        glm::vec3 screen{-1.0f, -1.0f, 0.0f};
        if (camera) {
            screen = camera->WorldToScreenPoint(bot->GetTransform().Position() +
                                                glm::vec3(0.0f, 1.0f, 0.0f));
        }
        const bool seen = screen.z > 0.0f;
        const glm::vec3 feet = bot->GetTransform().Position();
        reply += fmt::format(" {} {} {} {} {} {:.2f} {:.2f} {:.2f}", bot->Owner().Name(),
                             bot->CostumeSetIds().size(), name, seen ? std::lround(screen.x) : -1,
                             seen ? std::lround(screen.y) : -1, feet.x, feet.y, feet.z);
    }
    return reply;
}

std::string DriverChannel::Vehicles()
{
    // Each vehicle of the world: the cell it is kept in (the one half a unit above its origin),
    // and where its middle is on screen (-1 -1 behind the camera).
    CameraSystem* cameras = CameraSystem::Instance();
    const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
    std::string reply = "ok";
    std::vector<VehicleVariant*> vehicles;
    for (SceneObject* root : SceneManager::Roots()) {
        root->GetComponentsInChildren(vehicles);
    }
    for (const VehicleVariant* vehicle : vehicles) {
        // Lifting by half a unit keeps a vehicle that has sunk slightly in the cell it stands in:
        // a height of 9.98 becomes 10.48 and gives cell 10, where plain rounding down would give
        // 9.
        const glm::ivec3 cell(
            glm::floor(vehicle->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f)));
        // As with the bots, the depth of zero stands for not seen if no camera projects the
        // vehicle.
        glm::vec3 screen{-1.0f, -1.0f, 0.0f};
        if (camera) {
            screen = camera->WorldToScreenPoint(vehicle->TrackingPosition());
        }
        const bool seen = screen.z > 0.0f;
        reply += fmt::format(" {} {} {} {} {}", cell.x, cell.y, cell.z,
                             seen ? std::lround(screen.x) : -1, seen ? std::lround(screen.y) : -1);
    }
    return reply;
}

std::string DriverChannel::Hold(const std::string& argument)
{
    int itemId = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), itemId);
    Toolbar* toolbar = Toolbar::Instance();
    // An argument without a number and a missing toolbar share one error.
    if (error != std::errc() || !toolbar) {
        return Error(fmt::format("\"{}\" cannot be held.", argument));
    }
    // Stands for dragging an item from the inventory onto the first slot.
    toolbar->UpdateSlotItem(0, itemId);
    // Selected after the slot is filled, so that the choice falls on the new item. Whatever the
    // first slot held before is replaced.
    toolbar->Select(0);
    return "ok";
}

// Gives press, move and release as separate commands, so that the driver can run frames between
// them and make a drag; "tap" cannot do that.
std::string DriverChannel::Mouse(const std::string& argument)
{
    // "down|up|move x y [right]": one pointer event of the mouse, as a hand would make it.
    const size_t space = argument.find(' ');
    const std::string action = argument.substr(0, space);
    std::string rest = space == std::string::npos ? "" : argument.substr(space + 1);
    MouseButton button = MouseButton::Left;
    // The length test leaves at least one character of position before the suffix. "10 20 right"
    // is cut to "10 20", which must happen before ParsePoint because that refuses a third word.
    if (rest.size() > 6 && rest.ends_with(" right")) {
        button = MouseButton::Right;
        rest.resize(rest.size() - 6);
    }
    glm::vec2 at;
    if (!ParsePoint(rest, &at)) {
        return Error(fmt::format("\"{}\" is not a mouse action and a position.", argument));
    }
    // The pointer is moved first, so that a press or release finds it already at its place.
    Input::Inject(InputEvent::MouseMove(at));
    if (action == "down") {
        Input::Inject(InputEvent::MouseDown(button, at));
    } else if (action == "up") {
        Input::Inject(InputEvent::MouseUp(button, at));
    } else if (action != "move") {
        return Error(fmt::format("\"{}\" is not a mouse action.", action));
    }
    // No frame has run yet: the driver asks for one with "frames" or "advance" for the game to
    // react.
    return "ok";
}

std::string DriverChannel::OnScreen(const std::string& argument)
{
    // Where a point of the world is drawn, in the positions `tap` takes; "none" behind the view.
    std::array<float, 3> v{};
    if (!ParseNumbers(argument, v)) {
        return Error(fmt::format("\"{}\" is not a point.", argument));
    }
    CameraSystem* cameras = CameraSystem::Instance();
    const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
    if (!camera) {
        return Error("There is no camera to look with.");
    }
    const glm::vec3 screen = camera->WorldToScreenPoint({v[0], v[1], v[2]});
    // Only points behind the view give "none". A point in front is not compared with the window's
    // edges, so the answer may lie outside the window.
    if (screen.z <= 0.0f) {
        return "ok none";
    }
    return fmt::format("ok {} {}", std::lround(screen.x), std::lround(screen.y));
}

// Returns nothing for a command of another group, which sends Execute on to the next one. A known
// command with a bad argument returns an error text instead, and that ends the search.
std::optional<std::string> DriverChannel::TimeCommand(std::string_view command,
                                                      const std::string& argument)
{
    if (command == "frames") {
        long count = 0;
        if (!ParseCount(argument, &count) || count > MAX_FRAMES) {
            return Error(fmt::format("\"{}\" is not a number of frames.", argument));
        }
        // Runs without waiting for requests or jobs, so their results may arrive during any of
        // these frames; "advance" is the one to use when they must be settled.
        RunFrames(count);
        return "ok";
    }
    if (command == "advance") {
        double seconds = 0.0;
        if (!ParseSeconds(argument, &seconds)) {
            return Error(fmt::format("\"{}\" is not a number of seconds.", argument));
        }
        return Advance(seconds);
    }
    if (command == "calendar") {
        double seconds = 0.0;
        if (!ParseSeconds(argument, &seconds)) {
            return Error(fmt::format("\"{}\" is not a number of seconds.", argument));
        }
        // The date moves on alone: a night passes between two frames.
        Clock::ShiftCalendar(static_cast<int64_t>(seconds * MILLIS_PER_SECOND));
        // One frame lets the game notice the new date before the reply goes out. 1.5 seconds shift
        // the calendar by 1500 milliseconds, apart from the frame's own time.
        RunFrames(1);
        return "ok";
    }
    if (command == "stall") {
        if (argument != "on" && argument != "off") {
            return Error("Stall takes on or off.");
        }
        // Kept here as well as in Http, because Advance must know not to wait for requests that
        // are being held.
        stalled = argument == "on";
        Http::SetStalled(stalled);
        return "ok";
    }
    if (command == "offline" || command == "focus" || command == "drawing") {
        if (argument != "on" && argument != "off") {
            return Error(fmt::format("{} takes on or off.", command));
        }
        const bool on = argument == "on";
        if (command == "offline") {
            Http::SetOffline(on);
        } else if (command == "focus") {
            // Focus is sent as an input event, so the game meets it in a later frame; the other
            // two switches take effect at once.
            Input::Inject(on ? InputEvent{InputEvent::Type::FocusGained}
                             : InputEvent{InputEvent::Type::FocusLost});
        } else {
            // The choice is stored because Advance pauses and resumes drawing itself and returns
            // to this value afterwards.
            drawingOff = !on;
            Engine::PauseDrawing(drawingOff);
        }
        return "ok";
    }
    if (command == "resize") {
        std::array<float, 2> v{};
        // Sizes below one are refused, so that the casts below cannot yield a window without width
        // or height.
        if (!ParseNumbers(argument, v) || v[0] < 1 || v[1] < 1) {
            return Error(fmt::format("\"{}\" is not a window size.", argument));
        }
        Window::SetSize({static_cast<int>(v[0]), static_cast<int>(v[1])});
        // One frame runs at the new size before the reply, so that the driver's next question is
        // not answered from the old layout.
        RunFrames(1);
        return "ok";
    }
    if (command == "quit") {
        Engine::RequestQuit();
        // The engine gets one frame to act on the request.
        RunFrames(1);
        // Set whatever that frame reported, so that Run stops after this reply. Saving happens
        // later, in CloseGame: a driver that reads the saved files must wait for the process to
        // end, not for this "ok".
        quit = true;
        return "ok";
    }
    return std::nullopt;
}

std::optional<std::string> DriverChannel::InputCommand(std::string_view command,
                                                       const std::string& argument)
{
    if (command == "type") {
        Input::Inject(InputEvent::Text(argument));
        return "ok";
    }
    if (command == "keydown" || command == "keyup") {
        const Key key = KeyNamed(argument);
        // Also refuses the name "None", which KeyNamed never finds.
        if (key == Key::None) {
            return Error(fmt::format("There is no key named \"{}\".", argument));
        }
        // Press and release are separate commands, so a key can stay down over as many frames as
        // the driver runs in between.
        Input::Inject(command == "keydown" ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        return "ok";
    }
    if (command == "tap") {
        glm::vec2 at;
        if (!ParsePoint(argument, &at)) {
            return Error(fmt::format("\"{}\" is not a screen position.", argument));
        }
        // Move, press and release are all injected before another frame runs, which makes this the
        // shortest possible press. A hold or a drag needs "mouse" with frames in between.
        Input::Inject(InputEvent::MouseMove(at));
        Input::Inject(InputEvent::MouseDown(MouseButton::Left, at));
        Input::Inject(InputEvent::MouseUp(MouseButton::Left, at));
        return "ok";
    }
    if (command == "wheel") {
        // "x y notches": the mouse moves there and turns its wheel, as over a list.
        std::array<float, 3> v{};
        if (!ParseNumbers(argument, v)) {
            return Error(
                fmt::format("\"{}\" is not a position and a number of notches.", argument));
        }
        Input::Inject(InputEvent::MouseMove({v[0], v[1]}));
        // The last number turns the wheel vertically; the sideways part stays zero.
        Input::Inject(InputEvent::Wheel({0.0f, v[2]}));
        return "ok";
    }
    if (command == "mouse") {
        return Mouse(argument);
    }
    if (command == "click") {
        // Looked up first only to tell two failures apart: nothing matches the name, or something
        // matches but cannot be pressed.
        const SceneObject* element = UiInspector::Find(argument);
        if (!element) {
            return Error(fmt::format("Nothing on screen says or is named \"{}\".", argument));
        }
        if (!UiInspector::Click(argument)) {
            return Error(fmt::format("\"{}\" is hidden or covered.", argument));
        }
        return "ok";
    }
    return std::nullopt;
}

// Questions about the screen and the program. They run no frame, so they describe the state left
// by the last one, and events injected since then do not show yet.
std::optional<std::string> DriverChannel::ScreenQuery(std::string_view command,
                                                      const std::string& argument)
{
    if (command == "controls") {
        // Where the controls a player could press now lie, in the positions `tap` takes.
        std::string reply = "ok";
        for (const glm::vec2 centre : UiInspector::ShownControls()) {
            reply += fmt::format(" {} {}", std::lround(centre.x), std::lround(centre.y));
        }
        return reply;
    }
    if (command == "notice") {
        // Whether a toast with this text is up: toasts take no pointer, so "shown" cannot tell
        // them from what lies under them.
        const StackedNoticeController* notices = StackedNoticeController::Instance().Get();
        // The text must match a toast in full. With no notice controller the answer is "no", not
        // an error.
        const bool up =
            notices && std::any_of(notices->Messages().begin(), notices->Messages().end(),
                                   [&](const Ref<NoticeMessage>& toast) {
                                       return toast && toast->Text() == argument;
                                   });
        return up ? "ok yes" : "ok no";
    }
    if (command == "overlays") {
        // Whether the blocking and the soft loading overlays are up.
        return fmt::format("ok {} {}", LoadingPanel::IsLoading() ? 1 : 0,
                           SoftLoading::IsLoading() ? 1 : 0);
    }
    // Counts of the meshes and textures alive now; compared before and after a stretch of play,
    // they show whether any were left behind.
    if (command == "live") {
        return fmt::format("ok {} {}", Mesh::LiveCount(), Texture::LiveCount());
    }
    if (command == "errors") {
        return fmt::format("ok {}", Log::ErrorCount());
    }
    if (command == "scene") {
        return "ok " + SceneManager::Current();
    }
    if (command == "shown") {
        const SceneObject* element = UiInspector::Find(argument);
        // A name that finds nothing answers "no", whereas "text" and "where" treat it as an error.
        // A test can therefore ask this to check that something is gone.
        return element && UiInspector::IsShown(*element) ? "ok yes" : "ok no";
    }
    if (command == "text") {
        // What a named label says now: a count, a name.
        const SceneObject* element = UiInspector::Find(argument);
        const UiText* text = element ? element->GetComponentInChildren<UiText>(true) : nullptr;
        if (!text) {
            return Error(fmt::format("Nothing named \"{}\" shows a text.", argument));
        }
        return "ok " + text->Text();
    }
    if (command == "where") {
        const SceneObject* element = UiInspector::Find(argument);
        if (!element || !UiInspector::IsShown(*element)) {
            return Error(fmt::format("\"{}\" is not on screen.", argument));
        }
        // Where `tap` would press it.
        const Box box = UiInspector::ScreenRect(*element);
        // The middle of the rectangle: corners at 100 40 and 300 80 give 200 60.
        const glm::vec2 centre = (box.min + box.max) * 0.5f;
        return fmt::format("ok {} {}", std::lround(centre.x), std::lround(centre.y));
    }
    if (command == "window") {
        // The extent of the positions the other commands take and give.
        const glm::ivec2 size = Window::DrawableSize();
        return fmt::format("ok {} {}", size.x, size.y);
    }
    if (command == "screen") {
        return OnScreen(argument);
    }
    if (command == "screenshot") {
        return Screenshot(argument);
    }
    if (command == "settings") {
        // What the device settings do now: the frame rate, the sound, the quality level's
        // picture and the view.
        const RenderSettings& drawn = Renderer::Settings();
        const Camera* camera = Camera::Main();
        // Without a main camera the field of view is reported as 0 and the other values are still
        // given.
        return fmt::format("ok fps={} volume={} scale={} shadows={} effects={} view={} fov={}",
                           Engine::TargetFrameRate(), AudioMixer::MasterVolume(),
                           drawn.resolutionScale, drawn.shadows ? 1 : 0, drawn.particleShare,
                           VoxelData::ViewDistanceInChunks,
                           camera ? std::lround(camera->fieldOfView) : 0L);
    }
    return std::nullopt;
}

std::optional<std::string> DriverChannel::WorldQuery(std::string_view command,
                                                     const std::string& argument)
{
    if (command == "aim") {
        // The free cell a block would go into.
        return Aim(argument, false);
    }
    if (command == "meets") {
        // The cell a tap there meets: a block or a ghost block.
        return Aim(argument, true);
    }
    if (command == "animals") {
        return Animals();
    }
    if (command == "bots") {
        return Bots();
    }
    if (command == "vehicles") {
        return Vehicles();
    }
    if (command == "hints") {
        // How many hint arrows the world knows, and how many start within ten cells of the player.
        const Player* player = Player::Instance();
        // Without a player the distance is measured from the world's origin, so the second number
        // then says nothing about a player.
        const glm::ivec3 at =
            player ? glm::ivec3(glm::floor(player->GetTransform().Position())) : glm::ivec3(0);
        int near = 0;
        for (const auto& [cell, offset] : HintInstructions::All()) {
            const glm::ivec3 d = cell - at;
            // Compares squares to spare the root, and the limit itself is excluded: an offset of 6
            // 7 3 gives 94 and counts, while 6 8 0 gives exactly 100 and does not.
            near += d.x * d.x + d.y * d.y + d.z * d.z < NEAR_HINT_SQR ? 1 : 0;
        }
        return fmt::format("ok {} {}", HintInstructions::All().size(), near);
    }
    if (command == "ghosts") {
        return Ghosts();
    }
    if (command == "daytime") {
        // The step of the day, 0 to 2999, as the sky shows it.
        return fmt::format("ok {}", DaytimeSystem::TickInDay);
    }
    if (command == "cell") {
        // A cell's block id and facing.
        glm::ivec3 cell;
        // Because ParseCell rounds down, the numbers that "position" answers can be passed here as
        // they are.
        if (!ParseCell(argument, &cell)) {
            return Error(fmt::format("\"{}\" is not a cell.", argument));
        }
        // Checked after the argument and before the block is read, so that a closed world is an
        // error and cannot be mistaken for an empty cell.
        if (!World::Instance()) {
            return Error("There is no world open.");
        }
        const auto [id, facing] = World::GetBlock(cell);
        return fmt::format("ok {} {}", id, facing);
    }
    // Like "cell", but answers the block id alone, without the facing.
    if (command == "block") {
        glm::ivec3 cell;
        if (!ParseCell(argument, &cell)) {
            return Error(fmt::format("\"{}\" is not a cell.", argument));
        }
        if (!World::Instance()) {
            return Error("There is no world open.");
        }
        return fmt::format("ok {}", World::GetBlockId(cell));
    }
    return std::nullopt;
}

// Shortcuts that set up a player's state without playing for it. They change the same toolbar,
// currency and inventory data that the game uses, so the effects stay for the rest of the run.
std::optional<std::string> DriverChannel::PlayerCommand(std::string_view command,
                                                        const std::string& argument)
{
    if (command == "hold") {
        return Hold(argument);
    }
    if (command == "coins") {
        // Stands for coins earned in play, to buy with.
        int amount = 0;
        const auto [end, failed] =
            std::from_chars(argument.data(), argument.data() + argument.size(), amount);
        if (failed != std::errc()) {
            return Error(fmt::format("\"{}\" is not an amount.", argument));
        }
        CurrencyData::UpdateCurrency(Currency::Coin, amount);
        // Answers the balance after the change, not the amount that was given.
        return fmt::format("ok {}", CurrencyData::GetCurrency(Currency::Coin));
    }
    if (command == "mount") {
        // Stands for choosing a mount in the mount shop.
        int productId = 0;
        const auto [end, failed] =
            std::from_chars(argument.data(), argument.data() + argument.size(), productId);
        if (failed != std::errc()) {
            return Error(fmt::format("\"{}\" is not a mount.", argument));
        }
        Player::SetMountingModelId(productId);
        return "ok";
    }
    if (command == "stock") {
        // Sets how many of an item the player holds, as a long session of building would.
        std::array<float, 2> v{};
        if (!ParseNumbers(argument, v) || v[0] < 1 || v[1] < 0) {
            return Error(fmt::format("\"{}\" is not an item id and a count.", argument));
        }
        const int id = static_cast<int>(v[0]);
        // The counts must be in place before the current one is read below, since the change is
        // worked out from it.
        Inventory::EnsureCounts();
        // The call takes a difference, while the command names a total: for 64 wanted, a player
        // who holds 10 gets 54 more, and one who holds 100 gets -36.
        SharedInventory::UpdateSharedItemCount(id, static_cast<int>(v[1]) -
                                                       SharedInventory::GetItemCount(id));
        // Tells the listeners of the inventory about the new count; the frame after it lets them
        // catch up before the reply.
        Inventory::OnInventoryChange().Raise(id);
        RunFrames(1);
        return "ok";
    }
    return std::nullopt;
}

// The argument goes unused, but the signature must match the other groups because Execute calls
// them all through one type of member pointer.
std::optional<std::string> DriverChannel::PlayerQuery(std::string_view command,
                                                      const std::string& /*argument*/)
{
    if (command == "view") {
        // The view's yaw and pitch in degrees.
        const CameraSystem* cameras = CameraSystem::Instance();
        if (!cameras) {
            return Error("There is no camera.");
        }
        return fmt::format("ok {} {}", cameras->Yaw(), cameras->Pitch());
    }
    if (command == "camera") {
        // Where the view is seen from, and where the player's figure stands: on the ground, or
        // on a mount's seat while riding.
        const CameraSystem* cameras = CameraSystem::Instance();
        const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
        const Player* player = Player::Instance();
        // Camera, player and figure must all exist, since the reply always carries both points.
        if (!camera || !player || !player->figure) {
            return Error("There is no player to look at.");
        }
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 figure = player->figure->GetTransform().Position();
        return fmt::format("ok {:.2f} {:.2f} {:.2f} {:.2f} {:.2f} {:.2f}", eye.x, eye.y, eye.z,
                           figure.x, figure.y, figure.z);
    }
    if (command == "guide") {
        // The middle of the tutorial's guide box, where a player would tap it.
        const MainTutorialFlow* tutorial = MainTutorialFlow::Instance();
        const GuideBox* box = tutorial ? tutorial->Guide().Get() : nullptr;
        // A guide box that is missing, inactive or disabled gives "none": not having one is an
        // ordinary state, not an error.
        if (!box || !box->IsActiveAndEnabled()) {
            return "ok none";
        }
        const glm::vec3 at = box->GetTransform().Position();
        return fmt::format("ok {} {} {}", at.x, at.y, at.z);
    }
    if (command == "hotbar") {
        const Toolbar* toolbar = Toolbar::Instance();
        if (!toolbar) {
            return Error("There is no hotbar.");
        }
        std::string reply = "ok";
        for (int slot = 0; slot < toolbar->toolbarSize; ++slot) {
            reply += fmt::format(" {}", toolbar->SlotItem(slot));
        }
        // The chosen slot follows the items after a word of its own, as the number of slots can
        // vary. With three slots, "ok 5 0 3 chosen 1" lists their items and then the highlighted
        // slot.
        return reply + fmt::format(" chosen {}", toolbar->HighlightingSlot());
    }
    if (command == "player") {
        const Player* player = Player::Instance();
        if (!player) {
            return Error("There is no player.");
        }
        // Rounded down, so that a player at x -0.3 stands in cell -1, not in cell 0.
        const glm::ivec3 cell(glm::floor(player->Owner().GetTransform().Position()));
        return fmt::format("ok {} {} {}", cell.x, cell.y, cell.z);
    }
    if (command == "position") {
        // The player's feet to a hundredth of a cell, for a journey that steers.
        const Player* player = Player::Instance();
        if (!player) {
            return Error("There is no player.");
        }
        // Not rounded to a cell, unlike "player": the two can differ by almost a whole unit on
        // each axis.
        const glm::vec3 p = player->Owner().GetTransform().Position();
        return fmt::format("ok {:.2f} {:.2f} {:.2f}", p.x, p.y, p.z);
    }
    if (command == "costume") {
        // What the player wears, slot by slot: "ok slot:part slot:part ...".
        std::string worn = "ok";
        for (const auto& [slot, part] : CostumeData::CostumeSetIds()) {
            worn += fmt::format(" {}:{}", static_cast<uint32_t>(slot), part);
        }
        return worn;
    }
    return std::nullopt;
}

// Splits a line into a command and its argument, and offers both to each group until one answers.
std::string DriverChannel::Execute(std::string_view line)
{
    // Only the first space separates, so "type hello world" types "hello world" with its space. A
    // line without any space is all command, with an empty argument.
    const size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    const std::string argument(space == std::string_view::npos ? "" : line.substr(space + 1));
    // No group is asked after the game has quit, so no command reaches an engine that has stopped.
    if (quit) {
        return Error("The game has quit.");
    }
    // The first group that returns a value wins, so a command name must belong to one group only;
    // a second use in a later group would never be reached.
    for (const auto group :
         {&DriverChannel::TimeCommand, &DriverChannel::InputCommand, &DriverChannel::ScreenQuery,
          &DriverChannel::WorldQuery, &DriverChannel::PlayerCommand, &DriverChannel::PlayerQuery}) {
        if (std::optional<std::string> reply = (this->*group)(command, argument)) {
            return *std::move(reply);
        }
    }
    // Reached only when all six groups returned nothing, so the name itself is unknown; bad
    // arguments were answered by their own group.
    return Error(fmt::format("\"{}\" is not a command.", command));
}

} // namespace palomir
