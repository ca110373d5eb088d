// What a chunk rebuild and a walking character cost the physics world.
#include "benchmarks/support/EngineScope.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace palomir {
namespace {

// Times two physics costs in a scene placed far from the origin: swapping the mesh of a terrain
// collider, and moving a character controller over a small floor of boxes. TerrainMesh supplies
// the collider's geometry in chunk-local coordinates, and the object's transform carries it out to
// FAR. Both benchmarks open an EngineScope first and build their scene before the loop, so neither
// start-up nor object creation is timed.
constexpr int CHUNK_SIDE = 16;
// Floats near 4800 lie about 0.0005 apart, so the capsule's 0.05 step still spans about a hundred
// representable values.
constexpr float FAR = 4800.0f;

using bench::EngineScope;

/// The top faces and exposed sides of a bumpy 16 x 16 column terrain, as a chunk would cook it.
void TerrainMesh(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices)
{
    // Truncation toward zero keeps heights between 4 and 12; at x = 0 the sine is 0, so that whole
    // edge is 8 high.
    auto height = [](int x, int z) {
        return 8 + int(4.0f * std::sin(x * 0.7f) * std::cos(z * 0.5f));
    };
    // Four vertices and six indices make two triangles sharing the a-c diagonal. The base index is
    // read before the insert, so it points at a.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto o = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {o, o + 3, o + 2, o + 2, o + 1, o});
    };
    for (int x = 0; x < CHUNK_SIDE; ++x) {
        for (int z = 0; z < CHUNK_SIDE; ++z) {
            const float h = float(height(x, z));
            quad({x, h, z}, {x + 1, h, z}, {x + 1, h, z + 1}, {x, h, z + 1});
            // Walls run from the floor to the column's top whatever the neighbour's height: a
            // column of height 8 gives 1 + 2 * 8 = 17 quads, or 34 triangles.
            for (float y = 0; y < h; ++y) {
                quad({x + 1, y, z}, {x + 1, y + 1, z}, {x + 1, y + 1, z + 1}, {x + 1, y, z + 1});
                quad({x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y + 1, z + 1}, {x, y + 1, z + 1});
            }
        }
    }
}

void BM_PhysicsChunkMeshReplace(benchmark::State& state)
{
    EngineScope engine;
    MeshCollider* mesh = nullptr;
    SceneObject::Create("chunk", {}, [&](SceneObject& s) {
        s.GetTransform().SetPosition({FAR, 0, FAR});
        mesh = &s.AddComponent<MeshCollider>();
    });
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    TerrainMesh(vertices, indices);
    for (auto _ : state) {
        mesh->SetMesh(vertices, indices);
        // The first query after a change brings the world up to date.
        benchmark::DoNotOptimize(Physics::Raycast({FAR + 8, 40, FAR + 8}, {0, -1, 0}));
    }
    state.counters["triangles"] = double(indices.size()) / 3.0;
}
BENCHMARK(BM_PhysicsChunkMeshReplace)->Unit(benchmark::kMicrosecond);

void BM_PhysicsCapsuleMove(benchmark::State& state)
{
    EngineScope engine;
    // Nine blocks centred at y = 63.5 form a 3 x 3 floor, with the player starting over the middle
    // one.
    for (int x = -1; x < 2; ++x) {
        for (int z = -1; z < 2; ++z) {
            SceneObject::Create("block", {}, [&](SceneObject& s) {
                s.GetTransform().SetPosition({FAR + x + 0.5f, 63.5f, FAR + z + 0.5f});
                s.AddComponent<BoxCollider>();
            });
        }
    }
    CharacterController* capsule = nullptr;
    SceneObject::Create("player", {}, [&](SceneObject& s) {
        s.GetTransform().SetPosition({FAR + 0.5f, 64, FAR + 0.5f});
        capsule = &s.AddComponent<CharacterController>();
    });
    float direction = 1.0f;
    int steps = 0;
    for (auto _ : state) {
        capsule->Move({0.05f * direction, -0.004f, 0});
        // Ten steps of 0.05 ask for 0.5 units one way, then the next ten ask for the same way
        // back, so the capsule stays over the floor however many iterations run.
        if (++steps % 10 == 0) {
            direction = -direction;
        }
    }
}
BENCHMARK(BM_PhysicsCapsuleMove)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace palomir
