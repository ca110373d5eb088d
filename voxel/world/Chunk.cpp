/*
 * Takes one 16 by 16 column of the world from generated cells through stored edits, light and mesh
 * to destruction. Population fills the map, stamps trees and waits for world storage before the
 * chunk counts as populated. A mesh job then works on copies of the maps around it, and
 * TryToCompleteBuild collects the result. Block edits write a cell word, report it to storage and
 * request rebuilds, apart from the silent and unreported writes. rebuildPending, waitingForUpdate
 * and deferredRequest carry requests across frames and running jobs, and haveBeenDestroyed turns
 * late callbacks away.
 */
#include "voxel/world/Chunk.h"

#include "blocklogic/sound/SFXHub.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "platform/Jobs.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "storage/world/WorldState.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/collision/ColliderMesh.h"
#include "voxel/collision/ColliderMeshCook.h"
#include "voxel/data/VoxelData.h"
#include "voxel/light/BlockLighting.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/mesh/TopMap.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/terrain/ChunkPopulator.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/CompanionCheck.h"
#include "voxel/world/World.h"
#include "voxel/world/WorldLight.h"

#include <cmath>

namespace palomir {

namespace {

constexpr int CHUNK_LAYER = 10;
constexpr float NOTICE_SECONDS = 3.0f;
constexpr float TOP_MAP_DROP_MIN_SECONDS = 2.0f;
constexpr float TOP_MAP_DROP_MAX_SECONDS = 3.0f;

} // namespace

/// The map handed to world storage while it lays the stored edits over it. When the chunk is
/// destroyed before storage answers, the map moves in here (its buffer stays where it is), so
/// the fill still writes into live memory and the answer finds the chunk gone.
struct Chunk::PendingFill {
    std::vector<CellWord> orphanedMap;
    bool chunkGone = false;
};

/// A mesh build in flight: the copies it reads and the mesh it writes, owned here from
/// scheduling until collection or destruction.
struct Chunk::MeshJob {
    std::shared_ptr<const MeshBlockTable> table;
    ChunkMeshInput input;
    ChunkMesh output;
    JobHandle handle;
};

Event<ChunkCoord>& Chunk::OnChunkColliderClear()
{
    // One event serves all chunks. As a function-local static it is built on first use, so it does
    // not depend on the start-up order of other globals.
    static Event<ChunkCoord> event;
    return event;
}

Chunk::Chunk(ChunkCoord c, World& w, const BiomeEviromentRule& b)
    : coord(c), world(&w), biome(&b), height(VoxelData::ChunkHeight())
{
    Init();
}

Chunk::~Chunk()
{
    // Does nothing when the chunk was already destroyed by an explicit call.
    DestroyChunk();
}

void Chunk::Init()
{
    isVoxelMapPopulated = false;
    // Chunk coordinates become block coordinates: chunk (-1, 2) starts at block (-16, 0, 32).
    position = {coord.x * 16, 0, coord.z * 16};
    const std::string name = "Chunk " + std::to_string(coord.x) + ", " + std::to_string(coord.z);
    chunkObject =
        SceneObject::Create(name, Ref<SceneObject>(world->ChunkParent()), [&](SceneObject& o) {
            o.SetLayer(CHUNK_LAYER);
            o.GetTransform().SetLocalPosition(glm::vec3(position));
            meshRenderer = &o.AddComponent<MeshRenderer>();
            meshCollider = &o.AddComponent<MeshCollider>();
            auto& host = o.AddComponent<ChunkSubControl>();
            host.holdingCoord = coord;
            subControl = &host;
        });
    haveBeenDestroyed = false;
}

void Chunk::SetActive(bool active)
{
    if (active == isActive) {
        return;
    }
    isActive = active;
    // The object is switched on before the pending build is requested below, because UpdateChunk
    // refuses an object that is not active in the hierarchy.
    if (SceneObject* object = chunkObject.Get()) {
        object->SetActive(active);
    }
    // An edit made while hidden is built now; one never built is left to the scheduler.
    if (active && rebuildPending && isFirstTimeUpdate && !haveBeenDestroyed) {
        UpdateChunk(true, true);
    }
}

// --- population --------------------------------------------------------------------------------

void Chunk::PopulateVoxelMap()
{
    const size_t cells = static_cast<size_t>(256) * height;
    // Biomes may leave the cells above their ground unwritten, so the map must start as zeros,
    // which read as air.
    voxelMap1D.assign(cells, 0);
    light = ChunkLight(static_cast<int>(cells));
    // The biome receives the chunk's origin in blocks, not its chunk coordinates.
    biome->PopulateChunkBlock(voxelMap1D, position, World::Seed());
}

void Chunk::PopulateComplete()
{
    // The order decides what wins. Trees are chosen from the filtered map and stamped onto it, and
    // the stored edits come last, so a player's change replaces generated ground and trees alike.
    biome->BiomeFilter(voxelMap1D);
    worldTree = ChunkPopulator::ChooseTrees(*biome, coord, voxelMap1D, World::Seed());
    ChunkPopulator::StampTrees(worldTree, coord, voxelMap1D, World::Seed());
    // The stored edits may come frames later: the fill keeps its map alive, and a chunk
    // destroyed meanwhile is not finished.
    auto fill = std::make_shared<PendingFill>();
    // Set before the call, so an answer that comes at once still finds it and clears it. Until the
    // answer, voxelMap1D must not be resized, since storage holds its cells.
    pendingFill = fill;
    WorldState::FillChangedData(coord, voxelMap1D, [this, fill] {
        // This test must come before any use of `this`: destroying the chunk sets the flag, and
        // the fill outlives the chunk through the captured pointer.
        if (fill->chunkGone) {
            return;
        }
        pendingFill.reset();
        FinishPopulation();
    });
}

void Chunk::FinishPopulation()
{
    if (haveBeenDestroyed) {
        return;
    }
    // Neighbours do not start a mesh job until this is set, so they never copy a map that still
    // lacks its stored edits.
    isVoxelMapPopulated = true;
    RunCompanionCheck();
    if (ChunkSubControl* host = subControl.Get()) {
        // weak_from_this is still empty while the constructor runs, so the host gets its chunk
        // here and not in Init.
        host->holdingChunk = weak_from_this();
        host->CollectVisualBlocks();
        host->CreateParasite(voxelMap1D);
    }
}

void Chunk::RunCompanionCheck()
{
    CompanionCheck::Run(voxelMap1D, GlobalData::HaveOffsetHitboxBlocks(),
                        GlobalData::BakedOffsets());
}

// --- neighbours --------------------------------------------------------------------------------

Chunk* Chunk::Side(int dx, int dz) const
{
    // Looked up afresh on each call, because neighbours come and go; the result may be null.
    return World::LookupChunk(coord.x + dx, coord.z + dz);
}

namespace {
// Steps in x and z to the four chunks that share a face with this one. Diagonal chunks are read by
// CopyMaps too, but a missing one does not hold back a build.
constexpr std::array<std::array<int, 2>, 4> SIDES{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
}

bool Chunk::IsAllChunkAroundExist() const
{
    for (auto [dx, dz] : SIDES) {
        if (!Side(dx, dz)) {
            return false;
        }
    }
    return true;
}

// A missing side counts as unlit. UpdateChunk relies on this test to refuse a build whose border
// light is not known yet.
bool Chunk::IsAllChunkAroundEmmitLight() const
{
    for (auto [dx, dz] : SIDES) {
        const Chunk* side = Side(dx, dz);
        if (!side || !side->IsLit()) {
            return false;
        }
    }
    return true;
}

// Stricter than the test above: a side that can still be looked up but has been destroyed fails as
// well.
bool Chunk::IsAllChunkAroundExistAndLighted() const
{
    for (auto [dx, dz] : SIDES) {
        const Chunk* side = Side(dx, dz);
        if (!side || !side->IsLit() || side->haveBeenDestroyed) {
            return false;
        }
    }
    return true;
}

bool Chunk::IsAllChunkAroundExistAndNotDestroyed() const
{
    for (auto [dx, dz] : SIDES) {
        const Chunk* side = Side(dx, dz);
        if (!side || side->haveBeenDestroyed) {
            return false;
        }
    }
    return true;
}

void Chunk::EmmitLightWhenInit()
{
    // This chunk is lit first, since the sides below test whether all of their own neighbours are
    // lit, and this chunk is one of them.
    BlockLighting::EmmitLightWhenInit(world->Lighting(), coord);
    // A side whose rebuild was refused while this chunk was unlit takes it now.
    for (auto [dx, dz] : SIDES) {
        Chunk* side = Side(dx, dz);
        // A side with a running job or a queued request is skipped, because either one leads to
        // another build by itself.
        if (side && side->rebuildPending && side->isFirstTimeUpdate && !side->meshJob &&
            !side->deferredRequest && side->IsAllChunkAroundEmmitLight()) {
            side->UpdateChunk(true, true);
        }
    }
}

// --- building ----------------------------------------------------------------------------------

void Chunk::UpdateChunk(bool forceComplete, bool waitingExecute)
{
    // The collider is dropped at the request, even if the build is refused or put off below,
    // because the cells it was cooked from may have changed.
    MarkColliderMeshAsDirty();
    // Set until a mesh job has taken a copy of the cells: a request refused below (hidden,
    // a side not lit, a job running) is taken again when that changes, never dropped.
    rebuildPending = true;
    SceneObject* object = chunkObject.Get();
    if (!object || !object->ActiveInHierarchy()) {
        return; // built when shown again
    }
    if (!IsAllChunkAroundEmmitLight()) {
        // Streaming dropped a side as the edit came: the side's return builds this one.
        Log::Warning("not all chunk around emmit light");
        return;
    }
    // Despite its name, the flag is true once a request has passed the checks above. Code that
    // resumes a pending build reads it to tell such a chunk from one left to the scheduler.
    isFirstTimeUpdate = true;
    // Requests with both arguments true are gathered: the first queues a build for the next frame
    // and the others return, so ten edits in one frame lead to one build.
    if (forceComplete && waitingExecute) {
        if (deferredRequest) {
            return; // the request of the next frame covers it
        }
        // Not `waitingForUpdate`, which a running job also holds: an edit made while it runs
        // would be dropped.
        deferredRequest = true;
        waitingForUpdate = true;
        // The chunk may be gone by the next frame; a weak pointer neither keeps it alive nor
        // dangles.
        std::weak_ptr<Chunk> self = weak_from_this();
        Commons::WaitNextFrame(*world, [self] {
            if (auto chunk = self.lock(); chunk && !chunk->haveBeenDestroyed) {
                // Cleared before building: while it is set, further requests return early and
                // TryToCompleteBuild does not start the follow-up build.
                chunk->deferredRequest = false;
                // The queue's claim on the flag ends here, but a job that is still running keeps
                // its own.
                chunk->waitingForUpdate = chunk->meshJob != nullptr;
                chunk->UpdateChunk(true, false);
            }
        });
        return;
    }
    if (meshJob) {
        // The running job read the cells before this request: build again once it is in.
        waitingForUpdate = true;
        return;
    }
    // Lowered while the sides are checked, so an early return leaves the chunk marked as not yet
    // built. It is raised again once all four sides have their maps.
    isFirstTimeUpdate = false;
    for (auto [dx, dz] : SIDES) {
        const Chunk* side = Side(dx, dz);
        if (!side || !side->isVoxelMapPopulated || !side->HasMaps()) {
            return; // stays a candidate of the build scheduler
        }
    }
    isFirstTimeUpdate = true;
    waitingForUpdate = true;
    ScheduleMeshJob();
}

ChunkMeshInput Chunk::CopyMaps() const
{
    // The spans only borrow the neighbours' maps. CopyFrom takes the copies before this method
    // returns, so the job never reads a map that an edit may be changing. An empty span stands for
    // an absent neighbour.
    auto cellsOf = [this](int dx, int dz) -> std::span<const CellWord> {
        const Chunk* c = Side(dx, dz);
        if (!c || c->voxelMap1D.empty()) {
            return {};
        }
        return c->voxelMap1D;
    };
    auto lightOf = [this](int dx, int dz) -> std::span<const uint8_t> {
        const Chunk* c = Side(dx, dz);
        if (!c || c->light.lightMap.empty()) {
            return {};
        }
        return c->light.lightMap;
    };
    ChunkMeshInput::Sources sources;
    sources.cells = voxelMap1D;
    sources.light = light.lightMap;
    // t and b lie at z + 1 and z - 1, r and l at x + 1 and x - 1. Cells are gathered from all
    // eight neighbours, light from the four that share a face.
    sources.tl = cellsOf(-1, 1);
    sources.t = cellsOf(0, 1);
    sources.tr = cellsOf(1, 1);
    sources.l = cellsOf(-1, 0);
    sources.r = cellsOf(1, 0);
    sources.bl = cellsOf(-1, -1);
    sources.b = cellsOf(0, -1);
    sources.br = cellsOf(1, -1);
    sources.lightT = lightOf(0, 1);
    sources.lightL = lightOf(-1, 0);
    sources.lightR = lightOf(1, 0);
    sources.lightB = lightOf(0, -1);
    ChunkMeshInput input;
    input.CopyFrom(sources, height);
    return input;
}

void Chunk::ScheduleMeshJob()
{
    auto job = std::make_unique<MeshJob>();
    // Shared ownership keeps the table alive for the job even if the world lets go of it
    // meanwhile.
    job->table = world->MeshTableShared();
    job->input = CopyMaps();
    // Cleared only after the copy: a request made from now on sets it again and leads to another
    // build.
    rebuildPending = false;
    // Moving the unique_ptr into meshJob does not move the job itself, so this pointer stays
    // valid. The job must be completed before it is freed, which both collection and DestroyChunk
    // see to.
    MeshJob* raw = job.get();
    job->handle = Jobs::Schedule([raw] {
        ChunkMeshBuilder::Build(*raw->table, raw->input, raw->output);
        // A world opening schedules every chunk at once and collects the meshes over many
        // frames: hand the copies back now and keep only what the mesh uses.
        raw->input = ChunkMeshInput{};
        raw->output.vertices.shrink_to_fit();
        for (std::vector<uint32_t>& list : raw->output.triangles) {
            list.shrink_to_fit();
        }
    });
    meshJob = std::move(job);
}

// True means a job was taken in, even one that failed; false means there is none or it is still
// running.
bool Chunk::TryToCompleteBuild()
{
    if (!meshJob || !meshJob->handle.IsCompleted()) {
        return false;
    }
    // Moved out first so that meshJob is empty when UpdateChunk runs below; otherwise that call
    // would take the finished job for a running one and return.
    std::unique_ptr<MeshJob> job = std::move(meshJob);
    try {
        job->handle.Complete();
    } catch (const std::exception& e) {
        Log::Error("A chunk mesh build failed: {}", e.what());
        // A failed build leaves the mesh shown so far in place.
        waitingForUpdate = false;
        return true;
    }
    CompleteUpdateChunk(*job);
    // The cells changed after the job took its copy, so the mesh just shown is already out of
    // date. A queued request would build it anyway and is left to do so.
    if (rebuildPending && !deferredRequest && !haveBeenDestroyed) {
        UpdateChunk(true, false);
    }
    return true;
}

void Chunk::CompleteUpdateChunk(MeshJob& job)
{
    if (haveBeenDestroyed) {
        return;
    }
    waitingForUpdate = false;
    const ChunkMesh& m = job.output;

    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<std::shared_ptr<Material>> materials;
    // Sub-mesh 0 is always the solid list; the others follow only when they have triangles.
    constexpr std::array<ChunkMesh::Layer, ChunkMesh::LAYER_COUNT> ORDER{
        ChunkMesh::Solid, ChunkMesh::Cutout, ChunkMesh::Liquid, ChunkMesh::Lava, ChunkMesh::Glass};
    size_t total = 0;
    for (const auto& t : m.triangles) {
        total += t.size();
    }
    indices.reserve(total);
    for (ChunkMesh::Layer layer : ORDER) {
        const auto& tris = m.triangles[layer];
        if (layer != ChunkMesh::Solid && tris.empty()) {
            continue;
        }
        // Each entry is a start and a count in the joined index list, and its material is pushed
        // in the same step to keep both lists aligned. With 600 solid indices, no cutout and 36
        // liquid ones, the entries are {0, 600} and {600, 36}.
        subMeshes.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
        materials.push_back(world->ChunkMaterial(layer));
    }

    // A new mesh each build: the renderer may still hold the old one this frame.
    selfMesh = Mesh::Create();
    selfMesh->SetVertices(VoxelMaterials::ChunkLayout(), std::span<const PackedVertex>(m.vertices));
    selfMesh->SetIndices(indices, std::move(subMeshes));
    // The bounds span the whole chunk in local coordinates, whatever its cells hold, so they need
    // no scan of the vertices.
    selfMesh->SetBounds({glm::vec3(0.0f), glm::vec3(16.0f, static_cast<float>(height), 16.0f)});
    // A new list starts with the near material; a chunk already swapped far keeps the far one.
    if (const ChunkSubControl* host = SubControl(); host && !host->CurrentNearbyState()) {
        ChunkSubControl::SwapInRootPair(materials, false);
    }
    if (MeshRenderer* renderer = meshRenderer.Get()) {
        renderer->mesh = selfMesh;
        renderer->materials = std::move(materials);
    }
    if (chunkObject) {
        isAppeared = true;
    }
    world->OnChunkMeshShown(coord);
}

// Colliders are cooked on demand, on the calling thread and from the current cells, independently
// of the mesh job. False means there is no collider; a chunk that yields no triangles cooks again
// at the next request.
bool Chunk::RequestColliderMesh()
{
    if (hasColliderMesh) {
        return true;
    }
    MeshCollider* collider = meshCollider.Get();
    if (!collider || voxelMap1D.empty() || haveBeenDestroyed) {
        return false;
    }
    const BlockPallete& palette = World::Blocktypes();
    const ChunkMeshInput input = CopyMaps();
    const std::vector<uint8_t> faces = ColliderMeshCook::ExposedFaces(palette, input);
    ColliderMesh mesh;
    ColliderMeshCook::Cook(palette, input, faces, mesh);
    if (mesh.Empty()) {
        return false;
    }
    collider->SetMesh(std::move(mesh.vertices), std::move(mesh.triangles));
    hasColliderMesh = true;
    return true;
}

void Chunk::MarkColliderMeshAsDirty()
{
    // Only a chunk that has a collider raises the event, so a run of edits raises it once until a
    // collider is requested again.
    if (!hasColliderMesh) {
        return;
    }
    hasColliderMesh = false;
    OnChunkColliderClear().Raise(coord);
    if (MeshCollider* collider = meshCollider.Get()) {
        collider->Clear();
    }
}

void Chunk::DestroyChunk()
{
    if (haveBeenDestroyed) {
        return;
    }
    // Set before anything is released, so a second call returns at once and code reached during
    // the teardown sees a dead chunk.
    haveBeenDestroyed = true;
    if (pendingFill) {
        // Storage still writes into the map: it keeps the buffer until it answers.
        pendingFill->chunkGone = true;
        pendingFill->orphanedMap = std::move(voxelMap1D);
        pendingFill.reset();
    }
    if (meshJob) {
        try {
            // The job writes through a raw pointer into this object, so it has to end before the
            // object is freed. This blocks until it does.
            meshJob->handle.Complete();
        } catch (const std::exception& error) {
            // The results are dropped either way.
            Log::Debug("A dropped chunk's mesh job failed: {}", error.what());
        }
        meshJob.reset();
    }
    selfMesh.reset();
    voxelMap1D = {};
    topMap = {};
    light = ChunkLight();
    if (SceneObject* object = chunkObject.Get()) {
        object->Destroy();
    }
    chunkObject.Reset();
}

// --- top map -----------------------------------------------------------------------------------

std::span<const uint16_t> Chunk::TopMap()
{
    // Built at the first request and kept until a timer drops it. A chunk without cells gives an
    // empty span, and a span handed out earlier ends with the drop.
    if (topMap.empty() && !voxelMap1D.empty()) {
        const auto built = TopMap::Build(voxelMap1D);
        topMap.assign(built.begin(), built.end());
    }
    return topMap;
}

void Chunk::MarkTopMapAsDirty()
{
    std::weak_ptr<Chunk> self = weak_from_this();
    // After an edit the old top map stays in use for 2 to 3 seconds. The random delay spreads the
    // rebuilds of chunks that were edited together.
    const float delay = Random::Global().Range(TOP_MAP_DROP_MIN_SECONDS, TOP_MAP_DROP_MAX_SECONDS);
    Commons::SetTimeoutUnscaledTime(
        *world,
        [self] {
            if (auto chunk = self.lock()) {
                chunk->topMap = {};
            }
        },
        delay);
}

// --- edits -------------------------------------------------------------------------------------

bool Chunk::LocalCell(glm::ivec3 pos, int& index) const
{
    // `pos` is in world blocks: in the chunk that starts at x = -16, x = -3 is local 13. `index`
    // is written only when the result is true.
    const glm::ivec3 local = pos - position;
    if (local.x < 0 || local.x > 15 || local.z < 0 || local.z > 15 || local.y < 0 ||
        local.y >= height || voxelMap1D.empty()) {
        return false;
    }
    index = CellIndex::ConvertTo1DIndex(local);
    return true;
}

void Chunk::PlayEditSound(glm::ivec3 cell, int oldId, int newId)
{
    const BlockPallete& palette = World::Blocktypes();
    // Clearing a cell plays the old block's break sound; putting one block in place of another
    // plays only the new one's place sound.
    const std::string& name = newId != 0 ? palette.GetBlockSafe(newId).PlaceSound()
                                         : palette.GetBlockSafe(oldId).BreakSound();
    SFXHub::PlaySFXAt(SFXHub::BlockSound(name), cell);
}

void Chunk::ReportEdit(int index, int direction, int newId, CellWord word)
{
    constexpr int LOW_ID_BITS = 255;
    // The id argument carries the low eight bits alone, so id 300 arrives as 44; the whole cell
    // word goes along beside it.
    WorldState::OnBlockDataChanged(coord, index, static_cast<uint8_t>(direction),
                                   static_cast<uint8_t>(newId & LOW_ID_BITS), word);
    WorldState::MarkAsDirty();
}

// Returns 0 when the edit is refused, the new id when a block is placed, and the removed block's
// id when the cell is cleared.
int Chunk::EditBlock(glm::vec3 pos, int newID, uint8_t direction, bool recalculateLightNow,
                     bool allowReplace)
{
    if (pos.y <= 0.0f || newID < 0) {
        return 0;
    }
    const glm::ivec3 cell = CommonMath::FloorToInt(pos);
    int index = 0;
    if (!LocalCell(cell, index)) {
        return 0; // a cell outside this chunk is never written
    }
    const BlockPallete& palette = World::Blocktypes();
    const CellWord w = voxelMap1D[static_cast<size_t>(index)];
    const int o = Cell::BlockId(w);
    // Compared by address: a cell whose id resolves to the palette's error block is kept as it is,
    // and the player gets a notice.
    if (&palette.GetBlockSafe(o) == palette.errorBlock) {
        StackedNoticeController::Push("This block cannot be destroyed from your version",
                                      NOTICE_SECONDS);
        return 0;
    }
    // Clearing is allowed on any block that passed the check above; placing needs an empty cell
    // unless allowReplace is set.
    if (!(newID == 0 || allowReplace || o == 0)) {
        return 0;
    }
    int facing = 0;
    CellWord word = Cell::CHANGED_ZERO;
    if (newID != 0) {
        const BlockType& type = palette.GetBlockSafe(newID);
        facing = type.isDirectional ? direction & 3 : 0;
        // Facing goes into the top two bits, and bits 11 to 13 are carried over from the old word.
        // Over an old word of 0, id 5 with facing 2 gives 0x8005.
        word = static_cast<CellWord>((w & 0x3800) | (newID & 0x3FFF) | (facing << 14));
    }
    voxelMap1D[static_cast<size_t>(index)] = word;
    ReportEdit(index, facing, newID, word);
    MarkTopMapAsDirty();
    UpdateChunk(true, true);
    const glm::ivec3 local = cell - position;
    // A cell on the border also shows in the neighbour's mesh, so that chunk is asked to rebuild
    // as well.
    UpdateSurroundingVoxels(local.x, local.y, local.z);
    if (recalculateLightNow) {
        BlockLighting::RecalculateLighting(world->Lighting(), cell);
    }
    SignalHub::OnBlockUpdate().Raise(glm::vec3(cell));
    // A decorated block placed or taken away changes the chunk's decorations.
    if (palette.GetBlockSafe(newID).blockVisual || palette.GetBlockSafe(o).blockVisual) {
        if (ChunkSubControl* host = subControl.Get()) {
            host->CollectVisualBlocks();
        }
    }
    PlayEditSound(cell, o, newID);
    return newID != 0 ? newID : o;
}

int Chunk::EditBlockKeepDirection(glm::vec3 pos, int newID, bool recalculateLightNow)
{
    if (pos.y <= 0.0f) {
        return 0;
    }
    const glm::ivec3 cell = CommonMath::FloorToInt(pos);
    int index = 0;
    if (!LocalCell(cell, index)) {
        return 0;
    }
    const CellWord w = voxelMap1D[static_cast<size_t>(index)];
    const int o = Cell::BlockId(w);
    // The same id returns before anything is written, so no report, rebuild or sound follows.
    if (o == newID) {
        return newID;
    }
    CellWord word = Cell::CHANGED_ZERO;
    int facing = 0;
    if (newID != 0) {
        const BlockType& type = World::Blocktypes().GetBlockSafe(newID);
        if (type.isDirectional) {
            // The mask keeps bits 11 to 15, the facing among them: 0x8005 changed to id 7 becomes
            // 0x8007.
            word = static_cast<CellWord>((w & 0xF800) | newID);
            facing = w >> 14;
        } else {
            word = static_cast<CellWord>((w & 0x3800) | newID);
        }
    }
    voxelMap1D[static_cast<size_t>(index)] = word;
    ReportEdit(index, facing, newID, word);
    MarkTopMapAsDirty();
    UpdateChunk(true, true);
    const glm::ivec3 local = cell - position;
    UpdateSurroundingVoxels(local.x, local.y, local.z);
    if (recalculateLightNow) {
        BlockLighting::RecalculateLighting(world->Lighting(), cell);
    }
    SignalHub::OnBlockUpdate().Raise(pos);
    const BlockPallete& palette = World::Blocktypes();
    if (palette.GetBlockSafe(newID).blockVisual || palette.GetBlockSafe(o).blockVisual) {
        if (ChunkSubControl* host = subControl.Get()) {
            host->CollectVisualBlocks();
        }
    }
    PlayEditSound(cell, o, newID);
    return newID != 0 ? newID : o;
}

// The result tells whether the cell changed. A caller that fills many cells can pass
// alsoUpdateChunk as false and request this chunk's build once at the end; neighbours of border
// cells are still asked here.
bool Chunk::EditBlockFillMode(glm::ivec3 pos, int newID, uint8_t direction, bool alsoUpdateChunk)
{
    if (pos.y <= 0 || newID < 0) {
        return false;
    }
    int index = 0;
    if (!LocalCell(pos, index)) {
        return false;
    }
    int facing = direction & 3;
    if (newID == 0 || !World::Blocktypes().GetBlockSafe(newID).isDirectional) {
        facing = 0;
    }
    // A cleared cell is edited air, so a clear of generated ground outlasts a restart (a stored
    // 0 would mean "unchanged" and bring the ground back).
    const auto word = newID == 0
                          ? Cell::CHANGED_ZERO
                          : static_cast<CellWord>((facing << 14) | (newID & Cell::BLOCK_ID_MASK));
    // Clearing a cell that is empty already changes nothing: generated air stays generated, so
    // a blast or an area clear stores no cell of the open air around it.
    const CellWord current = voxelMap1D[static_cast<size_t>(index)];
    // The mask leaves out the top bit, so 0 and 0x8000 both count as empty. A placement compares
    // the whole word, so a new facing alone is a change.
    if (newID == 0 ? (current & 0x7FFF) == 0 : current == word) {
        return false;
    }
    voxelMap1D[static_cast<size_t>(index)] = word;
    ReportEdit(index, facing, newID, word);
    const glm::ivec3 local = pos - position;
    UpdateSurroundingVoxelsOptimized(local.x, local.y, local.z);
    if (alsoUpdateChunk) {
        UpdateChunk(true, true);
    }
    // Listeners receive the origin here, not the edited cell.
    SignalHub::OnBlockUpdate().Raise(glm::vec3(0.0f));
    MarkTopMapAsDirty();
    return true;
}

// Puts back an exact cell word, flag bits included, where the other edits compose a new one. It
// returns false if the cell already holds that word.
bool Chunk::RestoreWord(glm::ivec3 pos, CellWord word)
{
    if (pos.y <= 0) {
        return false;
    }
    int index = 0;
    if (!LocalCell(pos, index) || voxelMap1D[static_cast<size_t>(index)] == word) {
        return false;
    }
    voxelMap1D[static_cast<size_t>(index)] = word;
    // Facing and id are read from the word itself, so the report agrees with what was written.
    ReportEdit(index, Cell::Facing(word), Cell::RawId(word), word);
    const glm::ivec3 local = pos - position;
    UpdateSurroundingVoxelsOptimized(local.x, local.y, local.z);
    UpdateChunk(true, true);
    SignalHub::OnBlockUpdate().Raise(glm::vec3(0.0f));
    MarkTopMapAsDirty();
    return true;
}

// Stores the word without rebuild, light, event or sound, so the mesh on screen keeps showing the
// old cell until another build.
void Chunk::EditBlockSilently(uint16_t index, uint16_t word)
{
    if (index >= voxelMap1D.size()) {
        return;
    }
    voxelMap1D[index] = word;
    WorldState::OnBlockDataChanged(coord, index, word);
    WorldState::MarkAsDirty();
}

void Chunk::WriteWordsUnreported(std::span<const int> indexes, std::span<const uint16_t> words)
{
    // Lists of unequal length are paired up to the shorter one, and indexes outside the map are
    // skipped. Storage is not told of these words.
    const size_t count = std::min(indexes.size(), words.size());
    for (size_t i = 0; i < count; ++i) {
        if (indexes[i] >= 0 && static_cast<size_t>(indexes[i]) < voxelMap1D.size()) {
            voxelMap1D[static_cast<size_t>(indexes[i])] = words[i];
        }
    }
}

void Chunk::UpdateSurroundingVoxels(int x, int y, int z)
{
    for (const glm::ivec3& d : VoxelData::faceChecks) {
        const glm::ivec3 n{x + d.x, y + d.y, z + d.z};
        // Neighbour cells inside this chunk are covered by its own build. A cell at x 15, z 0
        // reaches the chunks at x + 1 and z - 1.
        if (CellIndex::IsVoxelInChunk(n.x, n.y, n.z, height)) {
            continue;
        }
        if (Chunk* side = world->GetChunkFromVector3(glm::vec3(position + n))) {
            side->UpdateChunk(true, true);
        }
    }
}

void Chunk::UpdateSurroundingVoxelsOptimized(int x, int y, int z)
{
    // A cell away from the four sides has no neighbour cell in an adjoining chunk, so the walk
    // over six faces is skipped.
    if (x == 0 || x == 15 || z == 0 || z == 15) {
        UpdateSurroundingVoxels(x, y, z);
    }
}

ChunkSubControl* Chunk::SubControl() const
{
    return subControl.Get();
}

glm::ivec3 Chunk::ToGlobalPoint(int index) const
{
    return CellIndex::ToGlobalPoint(coord, index);
}

// --- queries -----------------------------------------------------------------------------------

CellWord Chunk::GetBlockUshortInfoFromGlobalVector3(glm::ivec3 pos) const
{
    int index = 0;
    // A position outside the chunk reads as 0, which callers cannot tell from generated air.
    return LocalCell(pos, index) ? voxelMap1D[static_cast<size_t>(index)] : CellWord{0};
}

int Chunk::GetBlockFromGlobalVector3(glm::ivec3 pos) const
{
    return Cell::BlockId(GetBlockUshortInfoFromGlobalVector3(pos));
}

std::pair<int, int> Chunk::GetBlockInfoFromGlobalVector3(glm::ivec3 pos) const
{
    const CellWord w = GetBlockUshortInfoFromGlobalVector3(pos);
    // The shift leaves the two facing bits, a value from 0 to 3.
    return {Cell::BlockId(w), w >> 14};
}

int Chunk::GetBlockDirectionFromGlobalVector3(glm::ivec3 pos) const
{
    return GetBlockUshortInfoFromGlobalVector3(pos) >> 14;
}

int Chunk::GetBlockFromLocalVector3(glm::ivec3 local) const
{
    // The lookup subtracts the chunk's origin again, so a local position outside 0..15 in x or z
    // gives 0 and does not read the neighbour.
    return GetBlockFromGlobalVector3(local + position);
}

} // namespace palomir
