/*
 * Shows one blueprint as see-through blocks in the world and lets the player build it cell by cell
 * or all at once. Init bakes the progress, UpdateState copies the offered cells into
 * renderingBlock, and from that list come the world positions, the touched chunks, the guide box
 * and the meshes. Taps and the guide box both end in TakeFromInventory, which pays for a block and
 * marks its cell built; UpdateState must follow, as the list is stale until then. Meshes are kept
 * in blueprint space under the group's transform, so moving or turning needs new world positions
 * but no new meshes.
 */
#include "blueprints/ghost/BlueprintGroupVisualizer.h"

#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/player/GuideBox.h"
#include "blueprints/ghost/BlueprintGhostMesh.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/CommonMath.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace palomir {

namespace {

// The price covers the whole blueprint: 25 blocks cost 250 coins, however many are built already.
constexpr int COINS_PER_BLOCK = 10;
constexpr int QUARTER_TURNS = 4;
constexpr float QUARTER_DEGREES = 90.0f;
/// The lowest and highest buildable rows keep this distance from the world's floor and top.
constexpr int HEIGHT_MARGIN = 2;
constexpr glm::vec3 HALF{0.5f};

// Ghosts breathe: solid for a moment, then fading to half and back every half second.
constexpr float GHOST_OPACITY = 0.72f;
constexpr float FADED_OPACITY = 0.5f;
constexpr float FADE_DELAY_SECONDS = 3.0f;
constexpr float FADE_SECONDS = 0.5f;
constexpr glm::vec4 COLLISION_COLOUR{1.0f, 0.22f, 0.18f, 0.5f};
constexpr float COLLISION_BOX = 1.04f;

/// The chunk materials made see-through, one set shared by every ghost of the world.
struct GhostMaterials {
    // The solid chunk material the clones were made from. When the world hands out a different
    // one, the clones are made again.
    std::shared_ptr<Material> source;
    std::vector<std::shared_ptr<Material>> layers;
    std::shared_ptr<Material> collision;
};

GhostMaterials& Materials()
{
    static GhostMaterials materials;
    World* world = World::Instance();
    if (!world) {
        return materials;
    }
    const std::shared_ptr<Material> solid = world->ChunkMaterial(ChunkMesh::Solid);
    // Usually returns here, so callers can ask for the set every frame without cloning anything.
    if (materials.source == solid && !materials.layers.empty()) {
        return materials;
    }
    materials.source = solid;
    materials.layers.clear();
    for (int layer = 0; layer < ChunkMesh::LAYER_COUNT; ++layer) {
        const std::shared_ptr<Material> chunk = world->ChunkMaterial(layer);
        if (!chunk) {
            // A missing layer keeps its place as null, because the meshes look materials up by
            // layer number.
            materials.layers.push_back(nullptr);
            continue;
        }
        // Cloned, so that the blending and opacity set below do not reach the real chunks.
        std::shared_ptr<Material> ghost = chunk->Clone();
        ghost->SetFloat("uOpacity", GHOST_OPACITY);
        ghost->State().blend = BlendMode::Alpha;
        ghost->State().depthWrite = false;
        ghost->State().queue = RenderQueue::TRANSPARENT;
        materials.layers.push_back(std::move(ghost));
    }
    // Made once and kept when the layers are rebuilt, since it does not depend on the chunk
    // materials.
    if (!materials.collision) {
        materials.collision = Material::Create(Shader::Find("Standard"));
        materials.collision->SetColor("uColor", COLLISION_COLOUR);
        materials.collision->SetFloat("uShading", 0.0f);
        materials.collision->State().blend = BlendMode::Alpha;
        materials.collision->State().depthWrite = false;
        // One step after the ghosts, so the collision boxes are drawn over them.
        materials.collision->State().queue = RenderQueue::TRANSPARENT + 1;
    }
    return materials;
}

/// A quarter turn about the vertical axis, positive turning z toward x.
glm::vec3 Turn(glm::vec3 v, int quarterTurns)
{
    // Brings any count into 0 to 3, negative ones included: -1 % 4 is -1, plus 4 is 3, which is
    // the same as three turns forward.
    switch (((quarterTurns % QUARTER_TURNS) + QUARTER_TURNS) % QUARTER_TURNS) {
    case 1:
        // One turn takes (0, 0, 1) to (1, 0, 0) and (1, 0, 0) to (0, 0, -1).
        return {v.z, v.y, -v.x};
    case 2:
        return {-v.x, v.y, -v.z};
    case 3:
        return {-v.z, v.y, v.x};
    default:
        return v;
    }
}

// Null while there is no world; callers then treat blocks as having no direction.
const BlockPallete* Palette()
{
    World* world = World::Instance();
    return world ? &World::Blocktypes() : nullptr;
}

std::shared_ptr<Mesh> CollisionBoxes(const std::vector<glm::vec3>& centres)
{
    static constexpr glm::vec3 CORNERS[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // Clockwise seen from outside.
    static constexpr int FACES[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                        {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    // Each box has 6 faces of 4 corners, 24 vertices, and 2 triangles a face, 36 indices.
    vertices.reserve(centres.size() * 24);
    indices.reserve(centres.size() * 36);
    for (const glm::vec3 centre : centres) {
        for (const auto& face : FACES) {
            const auto base = static_cast<uint32_t>(vertices.size());
            for (const int corner : face) {
                StandardVertex v;
                // The corners lie 0.52 from the centre on each axis, so a box stands 0.02 out from
                // its cell and does not share a surface with the block inside.
                v.position = centre + (CORNERS[corner] - HALF) * COLLISION_BOX;
                vertices.push_back(v);
            }
            // Splits the four corners of a face into two triangles along its 0 to 2 diagonal,
            // keeping the winding of the face.
            for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(base + k);
            }
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

} // namespace

Ref<BlueprintGroupVisualizer> BlueprintGroupVisualizer::Create(Ref<SceneObject> parent)
{
    BlueprintGroupVisualizer* made = nullptr;
    SceneObject::Create("BlueprintGroupVisualizer", parent, [&](SceneObject& o) {
        made = &o.AddComponent<BlueprintGroupVisualizer>();
    });
    return Ref<BlueprintGroupVisualizer>(made);
}

int BlueprintGroupVisualizer::GetRequirePrice(int blockCount)
{
    return blockCount * COINS_PER_BLOCK;
}

int BlueprintGroupVisualizer::GetRequirePrice() const
{
    return GetRequirePrice(Blueprint() ? Blueprint()->blockCount : 0);
}

void BlueprintGroupVisualizer::OnCreate()
{
    guideBox = GuideBox::Create();
    if (GuideBox* box = guideBox.Get()) {
        box->Owner().SetParent(Ref<SceneObject>(Owner()), false);
        box->Owner().SetActive(false);
        // The callback holds a reference that can turn up empty instead of a bare this, so a
        // trigger after the group is gone does nothing.
        const Ref<BlueprintGroupVisualizer> self(*this);
        box->onTrigger = [self] {
            if (BlueprintGroupVisualizer* group = self.Get()) {
                // Index 0 is the cell BindGuideBox puts the box on, so the two must keep agreeing.
                group->PlaceTo(0);
            }
        };
    }
}

void BlueprintGroupVisualizer::OnDestroy()
{
    meshObjects.clear();
}

// The materials are shared, so the opacity set here shows on every ghost and not just on this
// group. Unscaled time keeps the fade going when game time is slowed or stopped.
void BlueprintGroupVisualizer::OnLateFrame()
{
    shownSeconds += Clock::UnscaledDeltaTime();
    float opacity = GHOST_OPACITY;
    if (shownSeconds > FADE_DELAY_SECONDS) {
        // Back and forth between full and faded, half a second each way.
        const float t = std::fmod(shownSeconds - FADE_DELAY_SECONDS, 2.0f * FADE_SECONDS);
        // Rises from 0 to 1 and falls back. At 3.75 seconds t is 0.75 and k is 2 - 1.5 = 0.5,
        // which gives an opacity of 0.72 - 0.22 * 0.5 = 0.61.
        const float k = t < FADE_SECONDS ? t / FADE_SECONDS : 2.0f - t / FADE_SECONDS;
        opacity = GHOST_OPACITY + (FADED_OPACITY - GHOST_OPACITY) * k;
    }
    for (const auto& material : Materials().layers) {
        if (material) {
            material->SetFloat("uOpacity", opacity);
        }
    }
}

// Starts from an unturned transform at the stored position and applies the stored turn last
// through Rotate. The stored position is thus the corner before turning, not the one the transform
// ends up with.
void BlueprintGroupVisualizer::Init(const BlueprintProgressInfo& info,
                                    std::vector<uint8_t> progressData, bool placing)
{
    // A group still being placed bakes with every cell offered, so the whole blueprint can be seen
    // and tested for collisions.
    bakedData =
        std::make_unique<BlueprintBakedData>(info.blueprintID, placing, std::move(progressData));
    GetTransform().SetPosition(glm::vec3(info.position));
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Has to be zero before Rotate, which adds to it.
    rotation = 0;
    renderingBlock.clear();
    isPlacing = placing;
    UpdateState();
    Rotate(info.rotation);
}

// The middle of the pivot cell in the world, the point that stays still when the group turns.
glm::vec3 BlueprintGroupVisualizer::Center() const
{
    const glm::ivec3 pivot = Blueprint() ? Blueprint()->pivot : glm::ivec3(0);
    return GetTransform().Position() + Turn(glm::vec3(pivot) + HALF, rotation);
}

// Turns the middle of the cell rather than its corner. After one turn, local (0, 0, 0) has its
// middle at (0.5, 0.5, -0.5) and so lies in cell z = -1 from the position; its corner would still
// give z = 0.
glm::ivec3 BlueprintGroupVisualizer::WorldCellOf(glm::ivec3 local) const
{
    return CommonMath::FloorToInt(GetTransform().Position() +
                                  Turn(glm::vec3(local) + HALF, rotation));
}

// Call after any change to the baked state. It replaces the whole block list, so indices and
// references into renderingBlock do not outlive it.
void BlueprintGroupVisualizer::UpdateState()
{
    containerChunk.clear();
    renderingBlock.clear();
    if (!IsValid()) {
        // With an empty list this only takes down the meshes shown before.
        BuildMeshes();
        return;
    }
    const BlockPallete* palette = Palette();
    for (const glm::ivec3 cell : bakedData->BuildingBlock()) {
        const uint16_t v = bakedData->BlockAt(cell);
        GhostBlock block;
        block.localPos = cell;
        block.blockID = static_cast<uint16_t>(v & Cell::BLOCK_ID_MASK);
        const bool directional = palette && palette->GetBlockSafe(block.blockID).isDirectional;
        // The facing is kept as stored, without the group's own turn, and is 0 for blocks that
        // have no direction.
        block.rotation = directional ? static_cast<uint8_t>(v >> Cell::DIRECTION_OFFSET_BIT) : 0;
        renderingBlock.push_back(block);
    }
    ReCalculateBlocksWorldPos();
    BuildMeshes();
}

// Must run after each change of position or turn, because taps are tested against these stored
// cells and chunks.
void BlueprintGroupVisualizer::ReCalculateBlocksWorldPos()
{
    containerChunk.clear();
    for (GhostBlock& block : renderingBlock) {
        block.worldPos = WorldCellOf(block.localPos);
        const ChunkCoord coord = World::GetChunkCoordFromVector3(glm::vec3(block.worldPos));
        // Each chunk is listed once; the list lets a tap in an unrelated chunk be turned away
        // without looking at the blocks.
        if (std::find(containerChunk.begin(), containerChunk.end(), coord) ==
            containerChunk.end()) {
            containerChunk.push_back(coord);
        }
    }
    BindGuideBox();
}

void BlueprintGroupVisualizer::BindGuideBox()
{
    GuideBox* box = guideBox.Get();
    if (!box) {
        return;
    }
    // The placement ghost shows no guide: nothing can be built before it is placed.
    const bool shown = !isPlacing && !renderingBlock.empty();
    box->Owner().SetActive(shown);
    if (shown) {
        // The front block is the one offered longest ago.
        box->MoveTo(glm::vec3(renderingBlock.front().worldPos) + HALF);
    }
}

// Turns about the pivot cell's centre, which needs the position to move as well as the angle.
void BlueprintGroupVisualizer::Rotate(int quarterTurns)
{
    // Read before the rotation changes, since Center depends on it.
    const glm::vec3 centre = Center();
    const glm::vec3 position = GetTransform().Position();
    rotation += quarterTurns;
    // With pivot (1, 0, 1) at position (10, 5, 10) the centre is (11.5, 5.5, 11.5). One turn takes
    // the offset (-1.5, -0.5, -1.5) to (-1.5, -0.5, 1.5), so the position becomes (10, 5, 13) and
    // the centre is unchanged.
    GetTransform().SetPosition(centre + Turn(position - centre, quarterTurns));
    // The drawn angle has to turn the same way as Turn, or the ghosts would appear away from the
    // cells they stand for.
    GetTransform().SetEulerAngles({0.0f, QUARTER_DEGREES * static_cast<float>(rotation), 0.0f});
    ReCalculateBlocksWorldPos();
}

void BlueprintGroupVisualizer::Move(glm::ivec3 delta)
{
    // Moves by whole cells, which keeps the ghosts in line with the world's grid.
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(delta));
    ReCalculateBlocksWorldPos();
}

void BlueprintGroupVisualizer::BuildMeshes()
{
    // The old columns go first, even when nothing new can be drawn, so a group with no blocks left
    // shows none.
    for (const Ref<SceneObject>& object : meshObjects) {
        if (SceneObject* o = object.Get()) {
            o->Destroy();
        }
    }
    meshObjects.clear();
    World* world = World::Instance();
    if (!world || renderingBlock.empty() || !world->MeshTableShared()) {
        return;
    }
    std::vector<BlueprintGhostMesh::Cell> cells;
    cells.reserve(renderingBlock.size());
    for (const GhostBlock& block : renderingBlock) {
        // Carries only the stored facing: the parent object's turn is applied on top when the mesh
        // is drawn.
        cells.push_back({block.localPos,
                         static_cast<uint16_t>(block.blockID | (block.rotation & 3)
                                                                   << Cell::DIRECTION_OFFSET_BIT)});
    }
    std::vector<ChunkMesh> meshes;
    std::vector<glm::ivec3> origins;
    BlueprintGhostMesh::Build(*world->MeshTableShared(), cells, bakedData->Size().y, meshes,
                              origins);
    const GhostMaterials& materials = Materials();
    for (size_t m = 0; m < meshes.size(); ++m) {
        const ChunkMesh& built = meshes[m];
        std::vector<uint32_t> indices;
        std::vector<SubMesh> subMeshes;
        std::vector<std::shared_ptr<Material>> layerMaterials;
        for (int layer = 0; layer < ChunkMesh::LAYER_COUNT; ++layer) {
            const auto& tris = built.triangles[static_cast<size_t>(layer)];
            // Layers without triangles or material are left out of both lists, so sub-mesh n
            // always goes with material n.
            if (tris.empty() || !materials.layers[static_cast<size_t>(layer)]) {
                continue;
            }
            // The start is the index count before this layer's triangles are appended, so the push
            // has to come before the insert.
            subMeshes.push_back(
                {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(tris.size())});
            indices.insert(indices.end(), tris.begin(), tris.end());
            layerMaterials.push_back(materials.layers[static_cast<size_t>(layer)]);
        }
        if (subMeshes.empty()) {
            continue;
        }
        auto mesh = Mesh::Create();
        mesh->SetVertices(VoxelMaterials::ChunkLayout(),
                          std::span<const PackedVertex>(built.vertices));
        mesh->SetIndices(indices, std::move(subMeshes));
        // One cell taller than the blueprint, matching the spare layer the ghost mesher adds on
        // top.
        mesh->SetBounds({glm::vec3(0.0f),
                         glm::vec3(16.0f, static_cast<float>(bakedData->Size().y + 1), 16.0f)});
        const glm::vec3 origin(origins[m]);
        meshObjects.push_back(
            SceneObject::Create("GhostColumn", Ref<SceneObject>(Owner()), [&](SceneObject& o) {
                o.GetTransform().SetLocalPosition(origin);
                auto& renderer = o.AddComponent<MeshRenderer>();
                renderer.mesh = mesh;
                renderer.materials = std::move(layerMaterials);
            }));
    }
}

bool BlueprintGroupVisualizer::IsThereAnyBlock(glm::ivec3 cell) const
{
    // Works the cells out from the current transform, while the overload with a chunk relies on
    // the stored world positions.
    return std::any_of(renderingBlock.begin(), renderingBlock.end(),
                       [&](const GhostBlock& b) { return WorldCellOf(b.localPos) == cell; });
}

bool BlueprintGroupVisualizer::IsThereAnyBlock(glm::ivec3 cell, ChunkCoord chunkCoord) const
{
    if (std::find(containerChunk.begin(), containerChunk.end(), chunkCoord) ==
        containerChunk.end()) {
        return false;
    }
    return std::any_of(renderingBlock.begin(), renderingBlock.end(),
                       [&](const GhostBlock& b) { return b.worldPos == cell; });
}

// Pays first and builds second: if the inventory has no such block, it returns before the baked
// state is touched. The block list is not refreshed here, so the caller must call UpdateState.
bool BlueprintGroupVisualizer::TakeFromInventory(size_t index)
{
    // A copy, so the block stays valid whatever happens to the list.
    const GhostBlock block = renderingBlock[index];
    if (Toolbar* toolbar = Toolbar::Instance()) {
        toolbar->Unfocus();
        // The toolbar is switched to the needed block even when the inventory then turns out not
        // to have it.
        toolbar->UpdateSlotItem(0, block.blockID);
    }
    if (!Inventory::UseItem(block.blockID)) {
        return false;
    }
    const auto [id, facing] = bakedData->PlaceBlock(block.localPos);
    const BlockPallete* palette = Palette();
    const bool directional = palette && palette->GetBlockSafe(id).isDirectional;
    // Here the group's turn joins the stored facing, since the world has no turned parent: turn 3
    // and facing 2 give 5 % 4 = 1.
    lastPlaceBlockIdAndRotate = {
        id, directional ? static_cast<uint8_t>((rotation + facing) % QUARTER_TURNS) : 0};
    return true;
}

// Leaves writing the block to the world and saving the progress to the caller, which does both
// when placed is true.
BlueprintGroupVisualizer::PlaceResult BlueprintGroupVisualizer::TryPlaceTo(glm::ivec3 cell,
                                                                           ChunkCoord chunkCoord)
{
    if (std::find(containerChunk.begin(), containerChunk.end(), chunkCoord) ==
        containerChunk.end()) {
        return {};
    }
    const auto found = std::find_if(renderingBlock.begin(), renderingBlock.end(),
                                    [&](const GhostBlock& b) { return b.worldPos == cell; });
    if (found == renderingBlock.end()) {
        return {};
    }
    if (!TakeFromInventory(static_cast<size_t>(found - renderingBlock.begin()))) {
        // The tap met a ghost block but it could not be paid for: a hit with nothing placed.
        return {true, false};
    }
    UpdateState();
    return {true, true};
}

void BlueprintGroupVisualizer::PlaceTo(size_t index)
{
    if (index >= renderingBlock.size()) {
        return;
    }
    const glm::ivec3 cell = renderingBlock[index].worldPos;
    // A cell that is not loaded cannot take the block: nothing is spent or marked built.
    const Chunk* chunk = World::GetBlockChunk(cell);
    // The order matters: TakeFromInventory spends the block, so it is asked only once the chunk is
    // known to be ready.
    if (!chunk || !chunk->IsVoxelMapPopulated() || !TakeFromInventory(index)) {
        return;
    }
    // BlueprintPlaceBlock may finish the build and destroy this group, so the group is looked up
    // again afterwards instead of being used through this.
    const Ref<BlueprintGroupVisualizer> self(*this);
    BlueprintGhosts::BlueprintPlaceBlock(*this, cell);
    // Destruction takes effect at the end of the frame, so a finished group may still be found
    // here and is told apart by IsDestroyed.
    if (BlueprintGroupVisualizer* group = self.Get(); group && !group->Owner().IsDestroyed()) {
        group->UpdateState();
    }
}

// Returns true when at least one block is in the way of something or too close to the floor or
// top; anyBlockOutsideWorld tells the second case apart.
bool BlueprintGroupVisualizer::UpdateBlockState()
{
    anyBlockOutsideWorld = false;
    const int height = VoxelData::ChunkHeight();
    std::vector<glm::vec3> highlighted;
    for (GhostBlock& block : renderingBlock) {
        const int y = block.worldPos.y;
        // With a world height of 128, rows 2 to 126 can be built in. The world is asked about a
        // cell only if its row passes.
        if (y > height - HEIGHT_MARGIN || y < HEIGHT_MARGIN) {
            anyBlockOutsideWorld = true;
            block.highlighted = true;
        } else {
            block.highlighted = !World::IsEmptyHere(block.worldPos);
        }
        if (block.highlighted) {
            // Local positions, because the boxes hang under the group and take on its move and
            // turn.
            highlighted.push_back(glm::vec3(block.localPos) + HALF);
        }
    }
    // The boxes are rebuilt on each call, so the previous set is removed even when nothing
    // collides any more.
    if (SceneObject* old = highlightObject.Get()) {
        old->Destroy();
    }
    highlightObject = {};
    if (!highlighted.empty()) {
        auto mesh = CollisionBoxes(highlighted);
        auto material = Materials().collision;
        highlightObject =
            SceneObject::Create("GhostCollisions", Ref<SceneObject>(Owner()), [&](SceneObject& o) {
                auto& renderer = o.AddComponent<MeshRenderer>();
                renderer.mesh = mesh;
                renderer.materials = {material};
            });
    }
    return !highlighted.empty();
}

// Looks at every unbuilt cell, not only the offered ones, since an instant build writes them all.
bool BlueprintGroupVisualizer::AnyBlockInUnloadedChunk() const
{
    if (!IsValid()) {
        return false;
    }
    const glm::ivec3 size = bakedData->Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                if (bakedData->BlockAt({x, y, z}) == 0) {
                    continue;
                }
                const Chunk* chunk = World::GetBlockChunk(WorldCellOf({x, y, z}));
                if (!chunk || !chunk->IsVoxelMapPopulated()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Builds every remaining cell without taking blocks from the inventory.
void BlueprintGroupVisualizer::FinishAll()
{
    World* world = World::Instance();
    if (!world || !IsValid()) {
        return;
    }
    const BlockPallete& palette = World::Blocktypes();
    const glm::ivec3 size = bakedData->Size();
    std::vector<World::PlacedCell> cells;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const uint16_t v = bakedData->BlockAt({x, y, z});
                if (v == 0) {
                    continue;
                }
                const auto id = static_cast<uint16_t>(v & Cell::BLOCK_ID_MASK);
                const auto stored = static_cast<uint8_t>(v >> Cell::DIRECTION_OFFSET_BIT);
                const uint8_t facing =
                    palette.GetBlockSafe(id).isDirectional
                        ? static_cast<uint8_t>((rotation + stored) % QUARTER_TURNS)
                        : 0;
                // Collected before MarkAllBuilt, which sets the words read here to zero.
                cells.push_back({WorldCellOf({x, y, z}), id, facing});
            }
        }
    }
    bakedData->MarkAllBuilt();
    // Saved while the group is still listed; after DoneBlueprintVisualizer its record is gone.
    BlueprintGhosts::SaveProgress(*this);
    world->PlaceBlocksFree(cells);
    WorldEventSystem::Trigger("QuickBuild");
    BlueprintGhosts::DoneBlueprintVisualizer(*this);
}

// Empties the world cells that the listed ghost blocks occupy. Cells in chunks that are not ready
// are left alone.
void BlueprintGroupVisualizer::ClearOverlapSpace()
{
    std::set<Chunk*> touched;
    for (const GhostBlock& block : renderingBlock) {
        Chunk* chunk = World::GetBlockChunk(block.worldPos);
        if (!chunk || !chunk->IsVoxelMapPopulated()) {
            continue;
        }
        // Cells that are already empty are skipped, so a chunk with nothing to clear is not
        // updated.
        if ((World::GetBlockInfo(block.worldPos) & Cell::EMPTY_TEST_MASK) == 0) {
            continue;
        }
        const glm::ivec3 local = block.worldPos - chunk->Position();
        // The index counts z, then x, then y within the chunk: local (3, 5, 7) gives 7 + 48 + 1280
        // = 1335.
        chunk->EditBlockSilently(static_cast<uint16_t>(local.z + 16 * local.x + 256 * local.y),
                                 Cell::CHANGED_ZERO);
        touched.insert(chunk);
    }
    // The edits above were silent, so each touched chunk is updated once here, however many of its
    // cells were cleared.
    for (Chunk* chunk : touched) {
        chunk->UpdateChunk(true, true);
    }
}

void BlueprintGroupVisualizer::Cancel()
{
    // Has no effect on a group that is not listed.
    BlueprintGhosts::CancelBlueprintVisualizer(*this);
}

} // namespace palomir
