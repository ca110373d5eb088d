// An open world of view distance 3 around chunk (300, 300), built frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <span>
#include <thread>

#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/BlockType.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

constexpr int VIEW = 3;

class OpenWorld : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedView = VoxelData::ViewDistanceInChunks;
        savedSqr = VoxelData::SqrViewDistanceInChunks;
        VoxelData::ViewDistanceInChunks = VIEW;
        VoxelData::SqrViewDistanceInChunks = VIEW * VIEW;
        static const auto palette =
            std::make_shared<const BlockPallete>(BlockPalleteLoader::LoadFolder(
                BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
        static const auto biomes =
            std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*palette));
        viewpoint = SceneObject::Create("viewpoint");
        worldObject = SceneObject::Create("World", {}, [&](SceneObject& o) {
            auto& w = o.AddComponent<World>();
            w.blocktypes = palette;
            w.biomes = biomes;
            w.player = viewpoint;
            w.setup.seed = 1234;
            w.setup.biomeName = "Land";
            w.setup.spawnPoint = {4808, 60, 4808};
        });
    }
    void TearDown() override
    {
        worldObject->Destroy();
        StepFrames(1);
        VoxelData::ViewDistanceInChunks = savedView;
        VoxelData::SqrViewDistanceInChunks = savedSqr;
        EngineFixture::TearDown();
    }
    World& TheWorld() { return *worldObject->GetComponent<World>(); }
    /// Runs frames until every chunk whose side chunks are lit has a mesh (the two outer rings
    /// are never drawn).
    void BuildAll()
    {
        // Mesh jobs run on worker threads, which may be slow to get a core while tests run side
        // by side: give them real time as well as frames.
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0;
             frame < 600 || std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
             ++frame) {
            StepFrames(1);
            if (frame >= 600) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            bool done = TheWorld().IsCreateChunkDone() && TheWorld().QueuedChunkCount() == 0;
            for (const auto& chunk : World::ActiveChunks().Snapshot()) {
                if (chunk->IsAllChunkAroundExist() && !chunk->IsLit()) {
                    done = false;
                }
                if (chunk->IsAllChunkAroundEmmitLight() &&
                    (!chunk->IsAppeared() || chunk->WaitingForUpdate())) {
                    done = false;
                }
            }
            if (done) {
                return;
            }
        }
        int populated = 0, lit = 0, appeared = 0;
        for (const auto& chunk : World::ActiveChunks().Snapshot()) {
            populated += chunk->IsVoxelMapPopulated();
            lit += chunk->IsLit();
            appeared += chunk->IsAppeared();
        }
        FAIL() << "the world never finished building: " << World::ActiveChunks().Count()
               << " chunks, " << populated << " populated, " << lit << " lit, " << appeared
               << " meshed";
    }
    int savedView = 0;
    int savedSqr = 0;
    Ref<SceneObject> viewpoint;
    Ref<SceneObject> worldObject;
};

/// The first id of the palette that `pick` accepts, 0 when none does.
template<typename Pick>
int FirstId(Pick pick)
{
    const BlockPallete& palette = World::Blocktypes();
    for (int id = 1; id < palette.Count(); ++id) {
        const BlockType* type = palette.GetUnsafeBlock(id);
        if (type && pick(*type)) {
            return id;
        }
    }
    return 0;
}

/// The mesh a chunk would get if built now from its current cells and light.
inline ChunkMesh FreshMesh(const Chunk& chunk)
{
    const auto cellsOf = [&](int dx, int dz) {
        const Chunk* c = World::LookupChunk(chunk.Coord().x + dx, chunk.Coord().z + dz);
        return c ? c->Cells() : std::span<const CellWord>();
    };
    const auto lightOf = [&](int dx, int dz) {
        Chunk* c = World::LookupChunk(chunk.Coord().x + dx, chunk.Coord().z + dz);
        return c ? std::span<const uint8_t>(c->Light().lightMap) : std::span<const uint8_t>();
    };
    ChunkMeshInput::Sources s;
    s.cells = chunk.Cells();
    s.light = lightOf(0, 0);
    s.tl = cellsOf(-1, 1);
    s.t = cellsOf(0, 1);
    s.tr = cellsOf(1, 1);
    s.l = cellsOf(-1, 0);
    s.r = cellsOf(1, 0);
    s.bl = cellsOf(-1, -1);
    s.b = cellsOf(0, -1);
    s.br = cellsOf(1, -1);
    s.lightT = lightOf(0, 1);
    s.lightL = lightOf(-1, 0);
    s.lightR = lightOf(1, 0);
    s.lightB = lightOf(0, -1);
    ChunkMeshInput input;
    input.CopyFrom(s, VoxelData::ChunkHeight());
    ChunkMesh mesh;
    ChunkMeshBuilder::Build(*World::Instance()->MeshTableShared(), input, mesh);
    return mesh;
}

} // namespace palomir
