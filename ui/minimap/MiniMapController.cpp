/*
 * Shows a map of chunk tiles that can be dragged, and teleports the player to a tapped chunk for
 * coins. OnEnable fixes the anchor chunk, whose tile centre is the origin of map positions, then
 * lays out tiles and queues them; each OnFrame generates at most one tile and shades at most one,
 * nearest first. The drag offset realViewpos gives viewingCenter, which decides which tiles exist
 * and which go first. OnClick chooses a chunk and shows its price, and Teleport checks again and
 * charges. OnDisable discards the tiles and sets time back to normal speed.
 */
#include "ui/minimap/MiniMapController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "actors/player/Player.h"
#include "foundation/math/CommonMath.h"
#include "online/player/CurrencyData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/GlobalCameraOverlayUI.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/terrain/ChunkPopulator.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

constexpr float CHUNK = 16.0f;
constexpr int CHUNK_CELLS = 16;
// Up to this distance a teleport costs just the base price.
constexpr int FREE_PRICE_DISTANCE = 50;
constexpr int COST_PER_UNIT = 2;
// Counted from the end of the base distance, so the price stops rising at 150 units.
constexpr int MAX_PRICED_DISTANCE = 100;
constexpr int BASE_COST = 100;
// Shown on the cream bar: ink when the player can pay, red when not.
constexpr glm::vec4 AFFORDABLE{0.36f, 0.24f, 0.14f, 1.0f};
constexpr glm::vec4 TOO_DEAR{1.0f, 0.38f, 0.26f, 1.0f};
constexpr float DRIVING_NOTICE_SECONDS = 2.0f;
// The alpha below 255 makes PaintTop blend the liquid colours over the block underneath instead of
// hiding it.
constexpr glm::u8vec4 LAVA{237, 92, 0, 100};
constexpr glm::u8vec4 WATER{0, 0, 255, 100};
// Baked atlas layout: tiles of 16 pixels padded by 8 on each side in cells of 32.
constexpr int ATLAS_TILE = 16;
constexpr int ATLAS_CELL = 32;
constexpr int ATLAS_PADDING = 8;

/// The two block atlases, for the miniatures.
struct Atlases {
    std::optional<Image> opaque;
    std::optional<Image> transparent;
    int opaqueBlocks = 16;
    int transparentBlocks = 16;
    bool tried = false;
};

// Reads both atlases on the first call and keeps them for the rest of the run. GetTexture, its
// only caller, has already found a palette by then, so the row sizes normally come from it and not
// from the defaults.
Atlases& TheAtlases()
{
    static Atlases atlases;
    if (!atlases.tried) {
        // Set before reading, so that a missing or unreadable file is tried once and not again for
        // every block painted.
        atlases.tried = true;
        const std::string folder = BlockIcons::BakedFolder() + "/textures/";
        auto read = [&folder](const char* name) -> std::optional<Image> {
            try {
                if (auto bytes = Files::Read(folder + name)) {
                    return Image::Decode(*bytes);
                }
            } catch (const FileError& e) {
                Log::Warning("Map: {}", e.what());
            }
            // With no image, GetTexture falls back to flat grey for the blocks of that atlas.
            return std::nullopt;
        };
        atlases.opaque = read("blocks_opaque.png");
        atlases.transparent = read("blocks_transparent.png");
        if (const BlockPallete* palette = MiniMapController::Palette()) {
            atlases.opaqueBlocks = palette->opaqueAtlasSizeInBlocks;
            atlases.transparentBlocks = palette->transparentAtlasSizeInBlocks;
        }
    }
    return atlases;
}

ChunkSnapshot::Miniature Flat(glm::u8vec4 colour)
{
    ChunkSnapshot::Miniature m;
    for (auto& column : m) {
        column.fill(colour);
    }
    return m;
}

} // namespace

// The palette of the open world comes first; without one, that of the inventory items serves.
const BlockPallete* MiniMapController::Palette()
{
    if (const World* world = World::Instance(); world && world->blocktypes) {
        return world->blocktypes.get();
    }
    return InventoryItems::Palette();
}

// Averages the block's 16 by 16 atlas tile down to 4 by 4 colours, each the mean of 16 pixels.
// Liquids get one flat translucent colour, and a block that cannot be looked up gets flat grey.
ChunkSnapshot::Miniature MiniMapController::GetTexture(int blockId)
{
    const BlockPallete* palette = Palette();
    if (!palette) {
        return Flat({128, 128, 128, 255});
    }
    const BlockType& type = palette->GetBlockSafe(blockId);
    const int bits = MaterialBits(type.materialType);
    // The bits are compared as a whole, so a material that combines lava or liquid with other bits
    // is painted from the atlas.
    if (bits == MaterialBits(MaterialType::Lava)) {
        return Flat(LAVA);
    }
    if (bits == MaterialBits(MaterialType::Liquid)) {
        return Flat(WATER);
    }
    const Atlases& atlases = TheAtlases();
    // The image and its number of tiles per row must come from the same atlas, so both follow
    // isTransparent.
    const std::optional<Image>& atlas = type.isTransparent ? atlases.transparent : atlases.opaque;
    const int perRow = type.isTransparent ? atlases.transparentBlocks : atlases.opaqueBlocks;
    const int tile = type.GetTextureID(4);
    if (!atlas || tile < 0 || perRow <= 0) {
        return Flat({128, 128, 128, 255});
    }
    // Tiles count from the atlas's top left; image rows from its bottom.
    const int left = (tile % perRow) * ATLAS_CELL + ATLAS_PADDING;
    // Tile 18 with 16 per row is column 2, row 1: left is 72 and top is 40. In an atlas 512 pixels
    // high, its lowest image row is then 512 - 40 - 16 = 456.
    const int top = (tile / perRow) * ATLAS_CELL + ATLAS_PADDING;
    const int bottom = atlas->height - top - ATLAS_TILE;
    constexpr int STEP = ATLAS_TILE / ChunkSnapshot::TILE_SIZE;
    ChunkSnapshot::Miniature m;
    for (int i = 0; i < ChunkSnapshot::TILE_SIZE; ++i) {
        for (int j = 0; j < ChunkSnapshot::TILE_SIZE; ++j) {
            // Summed as integers, because sixteen channel values of up to 255 would overflow a
            // byte.
            glm::ivec4 sum{0};
            for (int dx = 0; dx < STEP; ++dx) {
                for (int dy = 0; dy < STEP; ++dy) {
                    const int x = left + i * STEP + dx;
                    const int y = bottom + j * STEP + dy;
                    if (x >= 0 && x < atlas->width && y >= 0 && y < atlas->height) {
                        const uint8_t* px = atlas->At(x, y);
                        sum += glm::ivec4(px[0], px[1], px[2], px[3]);
                    }
                }
            }
            m[i][j] = glm::u8vec4(sum / (STEP * STEP));
            // Opaque, so that PaintTop lets such a miniature replace what lies below it.
            m[i][j].w = 255;
        }
    }
    return m;
}

// A flat 100 up to 50 units, then 2 more for each unit beyond, capped at 300. A distance of 80 is
// 30 beyond, which costs 30 * 2 + 100 = 160.
int MiniMapController::TeleportCost(float distance)
{
    const float beyond = distance - FREE_PRICE_DISTANCE;
    const float cost =
        beyond < 0.0f
            ? static_cast<float>(BASE_COST)
            : std::min(beyond, static_cast<float>(MAX_PRICED_DISTANCE)) * COST_PER_UNIT + BASE_COST;
    return static_cast<int>(std::nearbyint(cost));
}

// Delivers all cells of a chunk whether or not it is loaded. A populated chunk answers inside the
// call with its live cells; for others the terrain is generated from the seed and the stored
// changes are laid over it. The receiver must use the span before it returns, since nothing keeps
// the cells alive for it afterwards.
void MiniMapController::FillCompleteData(ChunkCoord coord,
                                         std::function<void(std::span<const uint16_t>, int)> onDone)
{
    const int height = VoxelData::ChunkHeight();
    if (Chunk* chunk = World::LookupChunk(coord); chunk && chunk->IsVoxelMapPopulated()) {
        onDone(chunk->Cells(), height);
        return;
    }
    // Shared with the completion callback, which keeps the buffer alive until the changes have
    // been filled in.
    auto cells = std::make_shared<std::vector<CellWord>>(static_cast<size_t>(256) * height, 0);
    if (const BiomeEviromentRule* biome = World::BiomeRule()) {
        // Must run before FillChangedData, or the generated terrain would overwrite the player's
        // changes.
        ChunkPopulator::Populate(*biome, coord, *cells, World::Seed());
    }
    WorldState::FillChangedData(
        coord, *cells, [cells, height, onDone = std::move(onDone)] { onDone(*cells, height); });
}

// --- opening and closing -----------------------------------------------------------------

void MiniMapController::Show()
{
    if (const WorldRule* rule = WorldState::CurrentRule();
        rule && !rule->GetPermission(WorldRuleFlags::MapViewPermission, true)) {
        return;
    }
    // The map covers the whole window: the world is not drawn behind it.
    if (GlobalCameraOverlayUI::Instance() &&
        GlobalCameraOverlayUI::Instance()->GetPopup(POPUP_NAME).Get() == &Owner()) {
        GlobalCameraOverlayUI::ShowPopup(POPUP_NAME);
        return;
    }
    Owner().SetActive(true);
}

void MiniMapController::Hide()
{
    // Deactivated first, so that the overlay's check finds this popup already closed.
    Owner().SetActive(false);
    if (GlobalCameraOverlayUI* overlay = GlobalCameraOverlayUI::Instance().Get()) {
        overlay->CheckAllPopupHide();
    }
}

void MiniMapController::OnCreate()
{
    // Subscribed once for the life of the controller, so the handler itself skips chunks built
    // while the map is closed; there are no tiles then, and the next opening reads fresh cells.
    World::OnChunkMeshBuilt().Subscribe(*this, [this](ChunkCoord coord) {
        if (IsActiveAndEnabled()) {
            Redraw(coord);
        }
    });
}

// Resets the view to the player each time the map opens. The anchor has to be set before
// LayoutTiles and before the icons are placed, since both measure from it, and it stays fixed
// until the next opening.
void MiniMapController::OnEnable()
{
    Clock::SetTimeScale(OPEN_TIME_SCALE);
    const World* world = World::Instance();
    anchor = world ? world->PlayerChunkCoord() : ChunkCoord();
    // Equal centres keep the first OnFrame from laying out the same tiles a second time.
    viewingCenter = lastCenter = anchor;
    realViewpos = glm::vec2(0.0f);
    if (viewContainer) {
        // A tween left from the last opening would pull the container away from the origin again.
        Tween::StopAll(*viewContainer);
        ThemeParts::Rect(viewContainer).SetAnchoredPosition(realViewpos);
    }
    ClearTiles();
    LayoutTiles();
    if (teleportPoint) {
        teleportPoint->SetActive(false);
    }
    teleportCoord.reset();
    shownPrice = 0;
    if (UiText* text = price.Get()) {
        text->SetText("Tap the map to choose a spot");
        text->SetColour(AFFORDABLE);
    }
    if (teleportButton) {
        teleportButton->SetActive(false);
    }
    const Player* player = Player::Instance();
    const glm::ivec3 p =
        CommonMath::RoundToInt(player ? player->GetTransform().Position() : glm::vec3(0.0f));
    // The player's offset from the middle of the anchor chunk. The anchor is the chunk the
    // player's unrounded position lies in: half a cell below its far edge the rounded cell
    // already belongs to the next chunk, so the offset is taken from the anchor's own corner.
    const glm::ivec2 local{8 - (p.x - CHUNK_CELLS * anchor.x), 8 - (p.z - CHUNK_CELLS * anchor.z)};
    const float unit = tileWidth / CHUNK;
    // The origin is the middle of the anchor tile. With anchor.x 3 and the player at x 59, the
    // player is 11 cells into the chunk, local.x is -3, and the icon sits 3/16 of a tile to the
    // right of the middle.
    const glm::vec2 playerAt{-local.x * unit, -local.y * unit};
    if (playerIcon) {
        ThemeParts::Rect(playerIcon).SetAnchoredPosition(playerAt);
    }
    const glm::vec3 spawn = WorldState::SpawnPoint();
    if (spawnPointIcon) {
        // The spawn point is measured from the player's rounded position and added to the icon's
        // place, so both icons share one scale and origin.
        ThemeParts::Rect(spawnPointIcon)
            .SetAnchoredPosition({unit * (spawn.x - static_cast<float>(p.x)) + playerAt.x,
                                  unit * (spawn.z - static_cast<float>(p.z)) + playerAt.y});
    }
    // A drag of nothing leaves the view where it is, but places both bubbles for the new opening.
    OnDrag(glm::vec2(0.0f));
}

void MiniMapController::OnDisable()
{
    // The tiles are made anew on each opening, so none are kept while the map is closed.
    ClearTiles();
    Clock::SetTimeScale(1.0f);
}

// The map and both queues refer to the same tiles and are emptied together.
void MiniMapController::ClearTiles()
{
    for (auto& [coord, tile] : chunkSnapshots) {
        if (ChunkSnapshot* t = tile.Get()) {
            t->Owner().Destroy();
        }
    }
    chunkSnapshots.clear();
    hasntGenerated.clear();
    hasntShadowed.clear();
}

// --- tiles ---------------------------------------------------------------------------------

int MiniMapController::SqrDistance(ChunkCoord c) const
{
    // Distances are only compared with each other or with a squared limit, so no square root is
    // needed.
    const int dx = c.x - viewingCenter.x;
    const int dz = c.z - viewingCenter.z;
    return dx * dx + dz * dz;
}

// Fills the square of chunks around viewingCenter, its far edges excluded, and leaves existing
// tiles alone. New tiles enter the generation queue, where GenerateNearest picks them up.
void MiniMapController::LayoutTiles()
{
    if (!snapshotContainer || !chunkSnapshotTemplate) {
        return;
    }
    for (int i = viewingCenter.x - VIEW_DISTANCE; i < viewingCenter.x + VIEW_DISTANCE; ++i) {
        for (int j = viewingCenter.z - VIEW_DISTANCE; j < viewingCenter.z + VIEW_DISTANCE; ++j) {
            const ChunkCoord coord(i, j);
            if (chunkSnapshots.contains(coord)) {
                continue;
            }
            Ref<SceneObject> o = SceneObject::Instantiate(chunkSnapshotTemplate, snapshotContainer);
            ChunkSnapshot* tile = o->GetComponent<ChunkSnapshot>();
            if (!tile) {
                continue;
            }
            tile->coord = coord;
            // Shading needs the controller: without it, IsAllNeighborGenerated stays false and the
            // tile is never revealed.
            tile->controller = Ref<MiniMapController>(*this);
            // Named by its chunk, as the inspector and the game's driver find it.
            o->SetName(fmt::format("Tile {}, {}", i, j));
            // Placed relative to the fixed anchor and not to the moving centre, so tiles added
            // after a drag line up with the older ones.
            ThemeParts::Rect(o).SetAnchoredPosition({tileWidth * static_cast<float>(i - anchor.x),
                                                     tileWidth * static_cast<float>(j - anchor.z)});
            chunkSnapshots[coord] = Ref<ChunkSnapshot>(*tile);
            hasntGenerated.emplace_back(*tile);
        }
    }
}

// Removes tiles outside a circle around viewingCenter, so that a long drag does not pile them up.
// Each leaves its queue as well, or it would be picked for work after its end.
void MiniMapController::DropFarTiles()
{
    constexpr int MAX_SQUARED = MAX_RENDER_DISTANCE * MAX_RENDER_DISTANCE;
    for (auto it = chunkSnapshots.begin(); it != chunkSnapshots.end();) {
        if (SqrDistance(it->first) <= MAX_SQUARED) {
            ++it;
            continue;
        }
        const Ref<ChunkSnapshot> tile = it->second;
        std::erase(hasntGenerated, tile);
        std::erase(hasntShadowed, tile);
        if (ChunkSnapshot* t = tile.Get()) {
            t->Owner().Destroy();
        }
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = chunkSnapshots.erase(it);
    }
}

// Sends a tile through both stages again after its chunk's mesh was rebuilt. A tile still waiting
// for generation is left alone, as it will read the new cells anyway. Taking it out of the shading
// queue first keeps each tile in one queue at most; the old picture stays on screen until the new
// one is shaded.
void MiniMapController::Redraw(ChunkCoord coord)
{
    const auto found = chunkSnapshots.find(coord);
    if (found == chunkSnapshots.end() || !found->second ||
        std::find(hasntGenerated.begin(), hasntGenerated.end(), found->second) !=
            hasntGenerated.end()) {
        return;
    }
    std::erase(hasntShadowed, found->second);
    hasntGenerated.push_back(found->second);
}

void MiniMapController::GenerateNearest()
{
    // References to destroyed tiles are dropped first, because the search below dereferences each
    // entry.
    std::erase_if(hasntGenerated, [](const Ref<ChunkSnapshot>& t) { return !t; });
    auto nearest = hasntGenerated.end();
    for (auto it = hasntGenerated.begin(); it != hasntGenerated.end(); ++it) {
        if (nearest == hasntGenerated.end() ||
            SqrDistance((*it)->coord) < SqrDistance((*nearest)->coord)) {
            nearest = it;
        }
    }
    if (nearest == hasntGenerated.end()) {
        return;
    }
    // Copied before the erase, which would leave the iterator dangling.
    const Ref<ChunkSnapshot> tile = *nearest;
    hasntGenerated.erase(nearest);
    hasntShadowed.push_back(tile);
    tile->Generate();
}

// Like GenerateNearest, but it passes over tiles whose neighbours are not generated yet. Those
// stay queued and are looked at again on later frames, so one blocked tile near the centre does
// not hold up the rest.
void MiniMapController::ShadeNearest()
{
    std::erase_if(hasntShadowed, [](const Ref<ChunkSnapshot>& t) { return !t; });
    auto nearest = hasntShadowed.end();
    for (auto it = hasntShadowed.begin(); it != hasntShadowed.end(); ++it) {
        if (!(*it)->IsAllNeighborGenerated()) {
            continue;
        }
        if (nearest == hasntShadowed.end() ||
            SqrDistance((*it)->coord) < SqrDistance((*nearest)->coord)) {
            nearest = it;
        }
    }
    if (nearest == hasntShadowed.end()) {
        return;
    }
    const Ref<ChunkSnapshot> tile = *nearest;
    hasntShadowed.erase(nearest);
    tile->UpdateShadowMap();
}

void MiniMapController::OnFrame()
{
    // Tiles are added and dropped only when the view reaches another chunk, not on every small
    // drag.
    if (!(viewingCenter == lastCenter)) {
        lastCenter = viewingCenter;
        LayoutTiles();
        DropFarTiles();
    }
    // Generation goes first, so a tile whose cells arrive at once may complete its neighbours and
    // let one be shaded in the same frame.
    GenerateNearest();
    ShadeNearest();
}

// Null both for a chunk without a tile and for a tile that has been destroyed.
ChunkSnapshot* MiniMapController::GetChunkSnapshot(ChunkCoord coord) const
{
    const auto found = chunkSnapshots.find(coord);
    return found == chunkSnapshots.end() ? nullptr : found->second.Get();
}

bool MiniMapController::IsChunkGenerated(ChunkCoord coord) const
{
    const ChunkSnapshot* tile = GetChunkSnapshot(coord);
    return tile && tile->IsGenerated();
}

// --- panning -------------------------------------------------------------------------------

glm::vec2 MiniMapController::ViewSize() const
{
    return selfRect ? ThemeParts::Rect(selfRect).Size() : glm::vec2(Canvas::REFERENCE_SIZE);
}

// Adds to the target offset at once and moves the container there, directly or over `duration`
// seconds. The centre and the bubbles follow the target, not the moving container, so the tiles
// for the destination are requested before the slide ends.
void MiniMapController::OnDrag(glm::vec2 delta, float duration)
{
    realViewpos += delta;
    if (SceneObject* content = viewContainer.Get()) {
        Tween::StopAll(*content);
        // Starts from where the container is now, so a drag during a slide goes on without a jump.
        const glm::vec2 from = ThemeParts::Rect(viewContainer).AnchoredPosition();
        const glm::vec2 to = realViewpos;
        if (duration <= 0.0f) {
            ThemeParts::Rect(viewContainer).SetAnchoredPosition(to);
        } else {
            const Ref<UiRect> rect(ThemeParts::Rect(viewContainer));
            Tween::Float(
                Ref<Object>(*content), [] { return 0.0f; }, 1.0f, duration,
                [rect, from, to](float t) {
                    if (UiRect* r = rect.Get()) {
                        r->SetAnchoredPosition(from + (to - from) * t);
                    }
                });
        }
    }
    // Dragging the content to the right moves the view to the left, hence the minus. With anchor.x
    // 10 and a drag of 2.5 tile widths, 7.5 is cut to chunk 7.
    viewingCenter = ChunkCoord(static_cast<int>(anchor.x - realViewpos.x / tileWidth),
                               static_cast<int>(anchor.z - realViewpos.y / tileWidth));
    PlaceBubble(playerIcon, playerOutOfViewBubble, distanceToPlayer, true);
    PlaceBubble(spawnPointIcon, spawnPointOutOfViewBubble, distanceToSpawnPoint, false);
}

// Shows either the icon or, when it lies outside the view, a bubble at the nearest edge. Icon
// positions belong to the map content, so adding realViewpos gives the offset q from the middle of
// the view.
void MiniMapController::PlaceBubble(const Ref<SceneObject>& icon, const Ref<SceneObject>& bubble,
                                    const Ref<UiText>& text, bool measureFromPlayer)
{
    if (!icon || !bubble) {
        return;
    }
    const glm::vec2 size = ViewSize();
    const glm::vec2 q = realViewpos + ThemeParts::Rect(icon).AnchoredPosition();
    const bool off = q.x > size.x / 2 || q.x < -size.x / 2 || q.y > size.y / 2 || q.y < -size.y / 2;
    bubble->SetActive(off);
    icon->SetActive(!off);
    if (!off) {
        return;
    }
    // The inset keeps the whole bubble on the map instead of centring it on the border.
    const glm::vec2 at{std::clamp(q.x, BUBBLE_INSET - size.x / 2, size.x / 2 - BUBBLE_INSET),
                       std::clamp(q.y, BUBBLE_INSET - size.y / 2, size.y / 2 - BUBBLE_INSET)};
    ThemeParts::Rect(bubble).SetAnchoredPosition(at);
    if (bubble->ChildCount() > 0) {
        const glm::vec2 way = at - q;
        // Turns the child's up direction from the icon toward the bubble, so its lower side faces
        // the icon. For an icon off to the right, way is (-40, 0) and the angle is 90 degrees.
        const float degrees = std::atan2(-way.x, way.y) * 57.29578f;
        bubble->Child(0).GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
    if (UiText* t = text.Get()) {
        const float distance = glm::length(measureFromPlayer ? realViewpos : q);
        t->SetText(std::to_string(static_cast<int>(std::nearbyint(distance))) + "m");
    }
}

void MiniMapController::MoveToCenter()
{
    // The time grows with the distance: an offset of 999 takes 0.1 seconds. The added 1 keeps it
    // above zero even when the view is already centred.
    const float seconds = (glm::length(realViewpos) + 1.0f) / 1000.0f * 0.1f;
    OnDrag(-realViewpos, seconds);
}

void MiniMapController::MoveToSpawnPoint()
{
    if (spawnPointIcon) {
        // The sum is the icon's present offset from the middle, so dragging by its negative
        // centres it.
        OnDrag(-(realViewpos + ThemeParts::Rect(spawnPointIcon).AnchoredPosition()), 0.1f);
    }
}

// --- teleporting ---------------------------------------------------------------------------

void MiniMapController::OnClick(glm::vec2 screenPosition)
{
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Measured from the middle of the visible area, wherever it lies on the screen; a tap
    // beside it is on the frame, not on the map.
    glm::vec2 middle = ViewSize() * scale / 2.0f;
    if (selfRect) {
        const Box view = ThemeParts::Rect(selfRect).ScreenBox();
        if (!view.Contains(screenPosition)) {
            return;
        }
        middle = view.Centre();
    }
    // Screen pixels become canvas units through the scale, and taking off the drag offset gives a
    // position measured from the middle of the anchor tile.
    const glm::vec2 local = (screenPosition - middle) / scale - realViewpos;
    if (teleportPoint) {
        teleportPoint->SetActive(true);
        ThemeParts::Rect(teleportPoint).SetAnchoredPosition(local);
    }
    // A tile reaches half a width to each side of its centre, so half a width is added before
    // dividing. With anchor.x 10 and a tap 0.6 widths to the right, 1.1 + 10 is cut to chunk 11.
    const ChunkCoord target(static_cast<int>((local.x + tileWidth / 2) / tileWidth + anchor.x),
                            static_cast<int>((local.y + tileWidth / 2) / tileWidth + anchor.z));
    const bool inside = target.x >= 0 && target.z >= 0 && target.x < VoxelData::WorldSizeInChunks &&
                        target.z < VoxelData::WorldSizeInChunks;
    // Cleared for a tap outside the world, so an earlier choice cannot be used by Teleport.
    teleportCoord = inside ? std::optional<ChunkCoord>(target) : std::nullopt;
    const Player* player = Player::Instance();
    if (!inside || !player) {
        shownPrice = 0;
        if (UiText* text = price.Get()) {
            text->SetText("That spot is outside the world");
            text->SetColour(TOO_DEAR);
        }
        if (teleportButton) {
            teleportButton->SetActive(false);
        }
        return;
    }
    // The destination is the chunk's low corner: chunk (5, 7) gives x 80 and z 112. The price
    // therefore also includes the height difference to TELEPORT_HEIGHT.
    const glm::vec3 to{CHUNK * target.x, TELEPORT_HEIGHT, CHUNK * target.z};
    shownPrice = TeleportCost(glm::distance(player->GetTransform().Position(), to));
    if (UiText* text = price.Get()) {
        text->SetText(std::to_string(shownPrice));
        text->SetColour(shownPrice < CurrencyData::GetCurrency(Currency::Coin) ? AFFORDABLE
                                                                               : TOO_DEAR);
    }
    if (teleportButton) {
        teleportButton->SetActive(true);
    }
}

// All refusals come before the charge, so a refused teleport costs nothing.
void MiniMapController::Teleport()
{
    Player* player = Player::Instance();
    if (!teleportCoord || !player) {
        return;
    }
    if (player->DrivingVehicle()) {
        StackedNoticeController::Push("You can't teleport while driving!", DRIVING_NOTICE_SECONDS);
        return;
    }
    if (const WorldRule* rule = WorldState::CurrentRule();
        rule && !rule->GetPermission(WorldRuleFlags::TeleportPermission, true)) {
        return;
    }
    const glm::vec3 to{CHUNK * teleportCoord->x, TELEPORT_HEIGHT, CHUNK * teleportCoord->z};
    // Worked out again from where the player is now, which may differ from the position at the
    // time of the tap.
    const int cost = TeleportCost(glm::distance(player->GetTransform().Position(), to));
    if (CurrencyData::GetCurrency(Currency::Coin) < cost) {
        Log::Info("Not enough money");
        return;
    }
    CurrencyData::UpdateCurrency(Currency::Coin, -cost, true);
    if (World* world = World::Instance()) {
        world->Teleport(to);
    }
    Hide();
}

} // namespace palomir
