/*
 * Gathers the state of the player and the highlighted block into one string and writes it to the
 * label on every frame. OnFrame drives it: keys first, then the text, then the frame rate sample,
 * so a new rate shows from the next frame on. Compose writes the part that is always there and
 * appends DescribeHighlight, which returns an empty string when there is no block to describe.
 */
#include "voxel/debug/DebugScreen.h"

#include "actors/camera/BlockTargeting.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/HighLightBlock.h"
#include "blocklogic/weather/SnowJob.h"
#include "foundation/math/CommonMath.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

#include <fmt/format.h>

#include <cmath>

namespace palomir {

namespace {

constexpr float NOTICE_SECONDS = 2.0f;
constexpr float SAMPLE_SECONDS = 1.0f;
/// How thickly snow falls on the highlighted chunk at the developers' key.
constexpr float DEBUG_SNOW_RATE = 0.7f;
/// How far the look at the facing cell reaches.
constexpr float FACING_RAY_LENGTH = 50.0f;

// Gives cell (0, 0, 0) without a world or a player, so the text can still be composed. Flooring
// keeps negative positions in the right cell: -0.5 gives -1, where a plain cast would give 0.
glm::ivec3 PlayerCell()
{
    const World* world = World::Instance();
    const SceneObject* player = world ? world->player.Get() : nullptr;
    return player ? CommonMath::FloorToInt(player->GetTransform().Position()) : glm::ivec3(0);
}

// An index outside the light map, or a map still empty, reads as 0 instead of reaching past the
// vector's end.
int LightAt(const Chunk& chunk, int index)
{
    const auto& map = chunk.Light().lightMap;
    return index >= 0 && static_cast<size_t>(index) < map.size() ? map[static_cast<size_t>(index)]
                                                                 : 0;
}

} // namespace

std::string DebugScreen::Compose() const
{
    const World* world = World::Instance();
    const glm::ivec3 p = PlayerCell();
    const ChunkCoord c = world ? world->PlayerChunkCoord() : ChunkCoord();
    // In a world 100 chunks wide, chunk 50 would print as 0 and chunk 49 as -1. The highlighted
    // chunk further down prints its coordinates without this shift.
    const int half = VoxelData::WorldSizeInChunks / 2;
    std::string out =
        fmt::format("Debug\n{} fps\n\nXYZ: {} / {} / {}\nChunk: {} / {}",
                    static_cast<int>(frameRate), p.x, p.y, p.z, c.x - half, c.z - half);
    return out + DescribeHighlight();
}

std::string DebugScreen::DescribeHighlight() const
{
    const HighLightBlock* highlight = HighLightBlock::Instance();
    if (!highlight || !World::Instance()) {
        return {};
    }
    const glm::ivec3 cell = highlight->HighlightingPosition();
    Chunk* chunk = World::GetChunkFromVector3(glm::vec3(cell));
    if (!chunk || !chunk->IsVoxelMapPopulated()) {
        return {};
    }
    // Light and metadata are looked up by the index made from this chunk-relative cell, while
    // GetBlock takes the world cell.
    const glm::ivec3 local = cell - chunk->Position();
    const int k = CellIndex::ConvertTo1DIndex(local);
    const auto [id, facing] = World::GetBlock(cell);
    std::string out = fmt::format(
        "\n\nHighlighting Block: ({}, {}, {}) / {}\nHighlighting Chunk: {}, {}\nHighlighting "
        "Block facing: {}\nHighlighting Block id: {}\nHighlighting Block type: {}\nHighlighting "
        "Block Light Level: {}",
        local.x, local.y, local.z, k, chunk->Coord().x, chunk->Coord().z, facing, id,
        World::Blocktypes().GetBlockSafe(id).blockName, LightAt(*chunk, k));
    if (const ChunkSubControl* host = chunk->SubControl()) {
        if (const auto* meta = host->GetBlockMeta(static_cast<uint16_t>(k))) {
            out += "\nHighlighting Block Meta: " + std::string(meta->begin(), meta->end());
        }
    }
    // The cell before the face the player looks at: the ray's last free cell.
    if (const CameraSystem* cameras = CameraSystem::Instance()) {
        const glm::vec3 origin = cameras->RaycastStartPoint();
        const glm::vec3 toward = glm::vec3(cell) + glm::vec3(0.5f) - origin;
        // With the camera exactly at the cell's centre the ray has no direction, and normalizing a
        // zero vector would give NaN.
        if (glm::dot(toward, toward) > 0.0f) {
            bool passFirst = false;
            const auto hit = BlockTargeting::BlockRayCasting(
                BlockTargeting::WorldCells(), World::Blocktypes(), origin, glm::normalize(toward),
                FACING_RAY_LENGTH, -1, passFirst);
            if (hit && passFirst) {
                // The free cell can lie across a chunk side from the highlighted one, so its chunk
                // is looked up anew and its index counted from that chunk's position.
                if (const Chunk* facingChunk = World::GetBlockChunk(hit->lastPos)) {
                    const int fk =
                        CellIndex::ConvertTo1DIndex(hit->lastPos - facingChunk->Position());
                    out +=
                        fmt::format("\n\nFacing Block Light Level: {}", LightAt(*facingChunk, fk));
                }
            }
        }
    }
    return out;
}

void DebugScreen::HandleKeys() const
{
    if (!Input::GetKey(Key::LeftControl)) {
        return;
    }
    if (Input::GetKeyDown(Key::C)) {
        const glm::ivec3 p = PlayerCell();
        Clipboard::SetText(fmt::format("{};{};{}", p.x, p.y, p.z));
        StackedNoticeController::Push("Player position copied to clipboard", NOTICE_SECONDS);
    }
    if (Input::GetKeyDown(Key::Keypad2)) {
        const HighLightBlock* highlight = HighLightBlock::Instance();
        Chunk* chunk =
            highlight && World::Instance()
                ? World::GetChunkFromVector3(glm::vec3(highlight->HighlightingPosition()))
                : nullptr;
        // Without a highlight, a world or a chunk there, the key does nothing and shows no notice.
        if (chunk) {
            SnowJob::ChunkSnow(chunk, DEBUG_SNOW_RATE);
            StackedNoticeController::Push("Snowing", NOTICE_SECONDS);
        }
    }
}

void DebugScreen::OnFrame()
{
    HandleKeys();
    if (UiText* label = text.Get()) {
        label->SetText(Compose());
    }
    if (timer > SAMPLE_SECONDS) {
        const float dt = Clock::UnscaledDeltaTime();
        // The rate comes from this single frame, not an average: 0.016 s gives 62.5, cut to 62. A
        // frame of zero length gives 0 instead of a division by zero.
        frameRate = dt > 0.0f ? std::trunc(1.0f / dt) : 0.0f;
        timer = 0.0f;
    } else {
        timer += Clock::DeltaTime();
    }
}

} // namespace palomir
