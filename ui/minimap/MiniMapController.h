// The full-screen map: tiles of the land around the player, and paid teleports.
#pragma once

#include "platform/Scene.h"
#include "ui/minimap/ChunkSnapshot.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec2.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

namespace palomir {

class BlockPallete;
class UiText;

/// Opening the map slows the game to a tenth, lays out a window of chunk tiles around the
/// player and makes them one a frame, nearest first. Dragging pans it; the player's and the
/// spawn point's icons show where they are, or bubbles at the edge with their distance when
/// they are off view. A tap chooses a teleport target and shows its price; teleporting pays it
/// in coins. Visitors need the world's map and teleport permissions.
class MiniMapController : public Component {
public:
    /// The map's name among the popups drawn over a blanked world.
    static constexpr const char* POPUP_NAME = "MiniMap";
    static constexpr float OPEN_TIME_SCALE = 0.1f;
    static constexpr int VIEW_DISTANCE = 4;
    static constexpr int MAX_RENDER_DISTANCE = 15;
    static constexpr float TELEPORT_HEIGHT = 90.0f;
    static constexpr float BUBBLE_INSET = 100.0f;
    static constexpr float PAN_SECONDS = 0.05f;

    /// The cells of a chunk as the world has them: a loaded chunk's own, else its terrain with
    /// the stored edits laid over it, maybe later. `onDone` runs on the main thread.
    static void
    FillCompleteData(ChunkCoord coord,
                     std::function<void(std::span<const uint16_t> cells, int height)> onDone);
    static const BlockPallete* Palette();
    /// A block's 4 × 4 miniature: its top face from the block atlases; water and lava are
    /// translucent blue and orange.
    static ChunkSnapshot::Miniature GetTexture(int blockId);
    /// Coins a teleport costs over a distance to its target: 100 within 50, then 2 a unit
    /// more, at most 300. The price shown is the price charged.
    static int TeleportCost(float distance);

    // --- set by the layout
    /// The width of one tile in interface units; a block is a sixteenth of it.
    float tileWidth = 64.0f;
    SceneObject::Template chunkSnapshotTemplate;
    Ref<SceneObject> snapshotContainer;
    Ref<SceneObject> viewContainer;
    Ref<SceneObject> selfRect;
    Ref<SceneObject> playerIcon;
    Ref<SceneObject> spawnPointIcon;
    Ref<SceneObject> teleportPoint;
    Ref<SceneObject> playerOutOfViewBubble;
    Ref<SceneObject> spawnPointOutOfViewBubble;
    Ref<UiText> distanceToPlayer;
    Ref<UiText> distanceToSpawnPoint;
    Ref<UiText> price;
    Ref<SceneObject> teleportButton;

    /// Opens the map when the world's rules let this player see it.
    void Show();
    void Hide();
    void OnDrag(glm::vec2 delta, float duration = PAN_SECONDS);
    void MoveToCenter();
    void MoveToSpawnPoint();
    /// A tap on the map, in screen pixels: chooses the target and shows its price. A tap
    /// beside the visible area does nothing.
    void OnClick(glm::vec2 screenPosition);
    /// Pays and teleports; nothing without a target chosen since opening or outside the world.
    void Teleport();
    /// Draws a shown tile again from its chunk's cells, as they are now: the land changes under
    /// an open map (snow settles and melts, blocks are placed).
    void Redraw(ChunkCoord coord);

    ChunkSnapshot* GetChunkSnapshot(ChunkCoord coord) const;
    bool IsChunkGenerated(ChunkCoord coord) const;
    int TileCount() const { return static_cast<int>(chunkSnapshots.size()); }
    int WaitingForGeneration() const { return static_cast<int>(hasntGenerated.size()); }
    int WaitingForShading() const { return static_cast<int>(hasntShadowed.size()); }
    ChunkCoord ViewingCenter() const { return viewingCenter; }
    std::optional<ChunkCoord> TeleportCoord() const { return teleportCoord; }
    /// The price shown for the chosen target; 0 without one.
    int ShownPrice() const { return shownPrice; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void ClearTiles();
    void LayoutTiles();
    void DropFarTiles();
    void GenerateNearest();
    void ShadeNearest();
    void PlaceBubble(const Ref<SceneObject>& icon, const Ref<SceneObject>& bubble,
                     const Ref<UiText>& text, bool measureFromPlayer);
    glm::vec2 ViewSize() const;
    int SqrDistance(ChunkCoord c) const;

    std::unordered_map<ChunkCoord, Ref<ChunkSnapshot>, ChunkCoordHasher> chunkSnapshots;
    std::vector<Ref<ChunkSnapshot>> hasntGenerated;
    std::vector<Ref<ChunkSnapshot>> hasntShadowed;
    ChunkCoord viewingCenter;
    ChunkCoord lastCenter;
    ChunkCoord anchor;
    glm::vec2 realViewpos{0.0f};
    std::optional<ChunkCoord> teleportCoord;
    int shownPrice = 0;
};

} // namespace palomir
