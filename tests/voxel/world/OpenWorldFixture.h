// An open world of view distance 3 around chunk (300, 300), built frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "platform/Render.h"
#include "platform/Scene.h"
#include "storage/world/WorldDataHandler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedViewDistance.h"
#include "tests/support/ShippedContent.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

constexpr int VIEW = 3;

class OpenWorld : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        viewpoint = SceneObject::Create("viewpoint");
        worldObject = SceneObject::Create("World", {}, [&](SceneObject& o) {
            auto& w = o.AddComponent<World>();
            w.blocktypes = ShippedPalette();
            w.biomes = ShippedBiomes();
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
                // Hidden chunks are built when they are shown again.
                if (chunk->IsActive() && chunk->IsAllChunkAroundEmmitLight() &&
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
        std::string stuck;
        for (const auto& chunk : World::ActiveChunks().Snapshot()) {
            if ((chunk->IsAllChunkAroundExist() && !chunk->IsLit()) ||
                (chunk->IsActive() && chunk->IsAllChunkAroundEmmitLight() &&
                 (!chunk->IsAppeared() || chunk->WaitingForUpdate()))) {
                stuck += " (" + std::to_string(chunk->Coord().x) + "," +
                         std::to_string(chunk->Coord().z) + (chunk->IsActive() ? "" : " hidden") +
                         (chunk->IsLit() ? " lit" : "") + ")";
            }
        }
        FAIL() << "the world never finished building: " << World::ActiveChunks().Count()
               << " chunks, " << populated << " populated, " << lit << " lit, " << appeared
               << " meshed; waiting:" << stuck;
    }
    ScopedViewDistance loadedDistance{VIEW};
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

/// Every drawn chunk's mesh has what a build from its current cells and light would give.
inline void ExpectMeshesFresh()
{
    for (const auto& chunk : World::ActiveChunks().Snapshot()) {
        if (!chunk->IsActive() || !chunk->IsAppeared() || !chunk->IsAllChunkAroundEmmitLight()) {
            continue;
        }
        const Mesh* shown = chunk->RenderMesh();
        ASSERT_NE(shown, nullptr);
        const ChunkMesh fresh = FreshMesh(*chunk);
        size_t indices = 0;
        int subMeshes = 1; // the solid one always, the others when they have triangles
        for (size_t layer = 0; layer < fresh.triangles.size(); ++layer) {
            indices += fresh.triangles[layer].size();
            subMeshes += layer != ChunkMesh::Solid && !fresh.triangles[layer].empty();
        }
        const ChunkCoord c = chunk->Coord();
        EXPECT_EQ(shown->VertexCount(), static_cast<int>(fresh.vertices.size()))
            << c.x << "," << c.z;
        EXPECT_EQ(shown->IndexCount(), static_cast<int>(indices)) << c.x << "," << c.z;
        EXPECT_EQ(shown->SubMeshCount(), subMeshes) << c.x << "," << c.z;
        // The same vertices too: positions, tiles, occlusion and light (tests never draw, so
        // the mesh keeps its bytes).
        const std::span<const std::byte> expected = std::as_bytes(std::span(fresh.vertices));
        const std::span<const std::byte> bytes = shown->VertexBytes();
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end()))
            << "the mesh of " << c.x << "," << c.z << " is not what its cells and light give";
    }
}

/// World storage in memory: keeps every word written and lays them over generated chunks.
class MemoryStorage : public WorldDataHandler {
public:
    MemoryStorage() : WorldDataHandler(7, 1234, "Land") {}
    void Push(std::function<void(bool)> onDone) override { onDone(true); }
    void FillChangedData(ChunkCoord coord, std::span<CellWord> map,
                         std::function<void()> onDone) override
    {
        for (const auto& [key, word] : words) {
            if (key.first == coord.Hash() && word != 0) {
                map[static_cast<size_t>(key.second)] = word;
            }
        }
        onDone();
    }
    void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) override
    {
        words[{coord.Hash(), index}] = word;
        ++writes;
    }
    void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                            std::span<const CellWord> ws) override
    {
        ++lists;
        for (size_t i = 0; i < indexes.size(); ++i) {
            OnBlockDataChanged(coord, indexes[i], ws[i]);
        }
    }
    void OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>) override {}
    bool IsHaveDataInManifest(ChunkCoord) const override { return true; }
    /// The cells holding a free object's word.
    int StoredObjects() const
    {
        int count = 0;
        for (const auto& [key, word] : words) {
            count += Cell::RawId(word) > Cell::MAX_BLOCK_ID;
        }
        return count;
    }
    std::map<std::pair<int, int>, CellWord> words;
    int writes = 0;
    int lists = 0;
};

} // namespace palomir
