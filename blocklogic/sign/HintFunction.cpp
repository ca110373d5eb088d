/*
 * Lets an author point a hint marker at a destination and stores the direction in the marker's
 * cell. A tap leads to OnInteract, which opens the input popup only while the authoring key is
 * held; the typed text passes through ParseTarget and ToBytes before it is written and the chunk
 * repainted. Both Interact overloads return true whether or not the popup opened.
 */
#include "blocklogic/sign/HintFunction.h"

#include "blocklogic/data/AuthoringKey.h"
#include "blocklogic/data/BlockMeta.h"
#include "foundation/commons/Commons.h"
#include "platform/Log.h"
#include "ui/popups/InputPopup.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

#include <cmath>
#include <vector>

namespace palomir {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
constexpr float HALF_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;
constexpr int LENGTH_BITS = 0xFF;

} // namespace

// Angles are halved because 360 degrees don't fit in a byte, which costs a resolution of 2
// degrees. For d = (0, 3, 4) the length is 5, the elevation 36.87 and the heading 0, giving 5,
// 108, 90. A length of 300 is stored as 44.
HintFunction::HintBytes HintFunction::ToBytes(glm::ivec3 d)
{
    const glm::vec3 v(d);
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction and would divide by zero below; 90 and 90 stand for level and
    // heading 0.
    if (length == 0.0f) {
        return {0, static_cast<uint8_t>(HALF_TURN / 2.0f), static_cast<uint8_t>(HALF_TURN / 2.0f)};
    }
    const float elevation = std::asin(v.y / length) * DEGREES_PER_RADIAN;
    // Heading 0 is +z and 90 is +x. For (-1, 0, 1) it is -45, made 315, turned to 135 and stored
    // as 67.
    float heading = std::atan2(v.x, v.z) * DEGREES_PER_RADIAN;
    if (heading < 0.0f) {
        heading += FULL_TURN;
    }
    const float turned = std::fmod(heading + HALF_TURN, FULL_TURN);
    return {static_cast<uint8_t>(static_cast<int>(length) & LENGTH_BITS),
            static_cast<uint8_t>(static_cast<int>((HALF_TURN + elevation) / 2.0f)),
            static_cast<uint8_t>(static_cast<int>(turned / 2.0f))};
}

std::optional<glm::ivec3> HintFunction::ParseTarget(const std::string& text)
{
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (true) {
        const size_t at = rest.find(';');
        parts.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(at + 1);
    }
    // Empty parts count, so "1;2;3;" has four and is refused.
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const auto x = Commons::ParseWholeNumber(parts[0]);
    const auto y = Commons::ParseWholeNumber(parts[1]);
    const auto z = Commons::ParseWholeNumber(parts[2]);
    if (!x || !y || !z) {
        return std::nullopt;
    }
    return glm::ivec3(*x, *y, *z);
}

bool HintFunction::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                            IInteractor* interactor)
{
    if (signal == SignalType::ManualInteract) {
        OnInteract(chunk ? chunk->Coord() : BlockMeta::CoordOf(blockPos), blockPos);
    }
    return true;
}

bool HintFunction::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    OnInteract(BlockMeta::CoordOf(blockPos), blockPos);
    return true;
}

void HintFunction::OnInteract(ChunkCoord coord, glm::ivec3 blockPos)
{
    InputPopup* popup = InputPopup::Instance().Get();
    if (!AuthoringKey::IsHeld() || !popup) {
        return;
    }
    // The callback runs later, so it keeps the coordinates and looks the chunk up again, as a
    // chunk pointer could be stale by then. Wrong input leaves the popup open with a message.
    popup->Show("Input des position", "Enter data", [coord, blockPos](const std::string& text) {
        const std::optional<glm::ivec3> target = ParseTarget(text);
        if (!target) {
            Log::Error("Invalid data");
            if (InputPopup* shown = InputPopup::Instance().Get()) {
                shown->SetError("Type the destination as x;y;z");
            }
            return;
        }
        // The author types a world cell and the marker stores the offset: from (10, 5, 10),
        // "10;8;14" becomes (0, 3, 4).
        const HintBytes bytes = ToBytes(*target - blockPos);
        BlockMeta::Write(blockPos, bytes);
        if (Chunk* chunk = World::LookupChunk(coord)) {
            if (ChunkSubControl* host = chunk->SubControl()) {
                host->RePaintVisualList();
            }
        }
        if (InputPopup* shown = InputPopup::Instance().Get()) {
            shown->Hide();
        }
    });
}

} // namespace palomir
