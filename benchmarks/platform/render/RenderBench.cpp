// The cost of drawing the open world on the software renderer: a view of grassland chunks of the
// game's palette and atlases, 9 × 9 chunks around the camera, at 1280 × 720.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/ShippedContent.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/ChunkPopulator.h"

namespace palomir {
namespace {

// Builds a fixed piece of generated land as static chunk meshes, then times drawing it from one
// camera into an offscreen target. BuildView populates the cells, meshes them, uploads the results
// as scene objects and returns the camera; the benchmark then renders that camera repeatedly. The
// engine has to be initialised before BuildView creates its textures, meshes and objects, and the
// statistics are read before shutdown. Seed and centre are constants, so each run asks for the
// same land.
constexpr int H = 128;
constexpr int CELLS = 256 * H;
constexpr int SEED = 12345;
constexpr int VIEW_RADIUS = 4; // chunks each way: 9 × 9 in view
constexpr ChunkCoord CENTRE{301, 305};
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

std::shared_ptr<Texture> Tiles(const std::string& file, int tilesPerSide)
{
    const auto bytes = Files::Read(std::string(PALOMIR_BAKED_DIR) + "/textures/" + file);
    // A missing or undecodable atlas becomes a 16 x 16 image, so the benchmark goes on without the
    // baked file instead of dereferencing an empty optional.
    const auto atlas = bytes ? Image::Decode(*bytes) : std::nullopt;
    return VoxelMaterials::TilesFromAtlas(atlas ? *atlas : Image(16, 16), tilesPerSide);
}

/// Generates the chunks, meshes those in view and puts them in the scene, with a camera above
/// the centre looking over the land.
Camera& BuildView()
{
    const BiomeEviromentRule& land = *ShippedBiomes()->Find("Land");
    std::map<std::pair<int, int>, std::vector<CellWord>> cells;
    // One ring more than is drawn: 11 x 11 chunks are generated so that each of the 9 x 9 meshed
    // ones has all eight neighbours. Without the ring, the lookup by operator[] below would insert
    // empty vectors for the missing chunks.
    for (int dx = -VIEW_RADIUS - 1; dx <= VIEW_RADIUS + 1; ++dx) {
        for (int dz = -VIEW_RADIUS - 1; dz <= VIEW_RADIUS + 1; ++dz) {
            auto& c = cells[{dx, dz}];
            c.assign(CELLS, 0);
            ChunkPopulator::Populate(land, {CENTRE.x + dx, CENTRE.z + dz}, c, SEED);
        }
    }
    const BlockPallete& palette = *ShippedPalette();
    const int opaqueSide = palette.opaqueAtlasSizeInBlocks;
    const int clearSide = palette.transparentAtlasSizeInBlocks;
    const auto opaque = Tiles("blocks_opaque.png", opaqueSide);
    const auto clear = Tiles("blocks_transparent.png", clearSide);
    // The order has to match the layers of mesh.triangles, because the submeshes and the materials
    // are both passed on as plain lists with nothing naming the layer. The solid surface takes the
    // opaque atlas, the other four the transparent one.
    const std::array<std::shared_ptr<Material>, ChunkMesh::LAYER_COUNT> materials{
        VoxelMaterials::Create(VoxelSurface::Solid, opaque, opaqueSide),
        VoxelMaterials::Create(VoxelSurface::Cutout, clear, clearSide),
        VoxelMaterials::Create(VoxelSurface::Liquid, clear, clearSide),
        VoxelMaterials::Create(VoxelSurface::Lava, clear, clearSide),
        VoxelMaterials::Create(VoxelSurface::Glass, clear, clearSide),
    };
    // No lighting pass runs here. This one zeroed map stands for the light of every chunk and of
    // its four side neighbours, and it must outlive the sources that refer to it.
    const std::vector<uint8_t> dark(CELLS, 0);
    const MeshBlockTable table(palette);
    // Both objects are reused for each chunk, so a chunk's vertices and indices are handed to its
    // own Mesh before the next Build writes here again.
    ChunkMeshInput input;
    ChunkMesh mesh;
    for (int dx = -VIEW_RADIUS; dx <= VIEW_RADIUS; ++dx) {
        for (int dz = -VIEW_RADIUS; dz <= VIEW_RADIUS; ++dz) {
            auto at = [&](int x, int z) {
                return std::span<const CellWord>(cells[{dx + x, dz + z}]);
            };
            ChunkMeshInput::Sources s;
            s.cells = at(0, 0);
            s.light = dark;
            // In these names t is z + 1, b is z - 1, l is x - 1 and r is x + 1, so tl is the chunk
            // at (-1, +1).
            s.tl = at(-1, 1);
            s.t = at(0, 1);
            s.tr = at(1, 1);
            s.l = at(-1, 0);
            s.r = at(1, 0);
            s.bl = at(-1, -1);
            s.b = at(0, -1);
            s.br = at(1, -1);
            s.lightT = s.lightL = s.lightR = s.lightB = dark;
            input.CopyFrom(s, H);
            ChunkMeshBuilder::Build(table, input, mesh);
            std::vector<uint32_t> indices;
            std::vector<SubMesh> parts;
            for (const auto& layer : mesh.triangles) {
                // The start is taken before the layer is appended: layers of 600 and 90 indices
                // give parts {0, 600} and {600, 90}. An empty layer still gets a part of length 0,
                // which keeps later layers in their positions.
                parts.push_back(
                    {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(layer.size())});
                indices.insert(indices.end(), layer.begin(), layer.end());
            }
            auto gpuMesh = Mesh::Create();
            gpuMesh->SetVertices(VoxelMaterials::ChunkLayout(),
                                 std::span<const PackedVertex>(mesh.vertices));
            gpuMesh->SetIndices(indices, parts);
            // The bounds are the chunk's full local volume, not a tight fit around its vertices.
            gpuMesh->SetBounds({glm::vec3(0.0f), glm::vec3(16.0f, H, 16.0f)});
            SceneObject::Create("chunk", {}, [&](SceneObject& o) {
                // Vertices are chunk-local, so the transform supplies the world offset; the centre
                // chunk's x is 301 * 16 = 4816.
                o.GetTransform().SetPosition(
                    glm::vec3((CENTRE.x + dx) * 16.0f, 0.0f, (CENTRE.z + dz) * 16.0f));
                auto& r = o.AddComponent<MeshRenderer>();
                r.mesh = gpuMesh;
                r.materials.assign(materials.begin(), materials.end());
            });
        }
    }
    // The fog has the camera's clear colour, so land fades into the background. It ends at 72
    // because the camera stands mid-chunk and the land reaches 8 + 4 * 16 = 72 units along each
    // axis.
    Renderer::Settings().fog = true;
    Renderer::Settings().fogColor = {0.72f, 0.84f, 0.96f};
    Renderer::Settings().fogStart = 40.0f;
    Renderer::Settings().fogEnd = 72.0f;
    // Above the ground at the centre of the view, as a player flying low.
    const auto& middle = cells[{0, 0}];
    int ground = H - 1;
    // Scans down the column at local (8, 8), whose index is 136 + 256 * y, until the low 11 bits
    // of a cell are non-zero; higher bits are ignored. An empty column stops at 0. If the scan
    // stops at y = 60, the camera goes to y = 70.
    while (ground > 0 && (middle[8 + 16 * 8 + 256 * static_cast<size_t>(ground)] & 2047) == 0) {
        --ground;
    }
    Camera* camera = nullptr;
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(
            {CENTRE.x * 16.0f + 8.0f, static_cast<float>(ground) + 10.0f, CENTRE.z * 16.0f + 8.0f});
        o.GetTransform().SetEulerAngles({20.0f, 30.0f, 0.0f});
        camera = &o.AddComponent<Camera>();
        camera->farPlane = 80.0f;
        camera->clearColor = {0.72f, 0.84f, 0.96f, 1.0f};
        camera->target = Texture::CreateRenderTarget(WIDTH, HEIGHT);
    });
    return *camera;
}

void render_view_frame_ms(benchmark::State& state)
{
    EngineOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.targetFrameRate = 0;
    std::string error;
    if (!Engine::Init(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Camera& camera = BuildView();
    // One frame is drawn before timing, so work done only on the first draw stays out of the
    // figure.
    camera.Render();
    for (auto _ : state) {
        camera.Render();
        // Reading a pixel back waits for the frame to be finished.
        benchmark::DoNotOptimize(camera.target->ReadPixels().pixels.data());
    }
    // The statistics describe the last camera render, so they are per frame and not a sum over the
    // iterations.
    state.counters["triangles"] = static_cast<double>(Renderer::LastCameraStats().triangles);
    state.counters["draws"] = static_cast<double>(Renderer::LastCameraStats().drawCalls);
    Engine::Shutdown();
}
BENCHMARK(render_view_frame_ms)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace palomir
