/*
 * Draws single block faces with the voxel materials and checks their shading, cut-outs, water,
 * distant tiles and precision far from the origin. AddFace() packs a face into vertices, Chunk()
 * turns them into a mesh with a material over the tiles built in SetUp(), and Look() places a
 * camera straight in front. Centre() then renders and reads one pixel. The faces sit in the same
 * cell, so a test that draws several clears the scene between them. The clear colour is red, which
 * makes anything seen through a face easy to tell from the white tile.
 */
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/DrawingFixture.h"

#include <array>
#include <cmath>

namespace palomir {
namespace {

// A chunk vertex as the mesher packs it.
struct PackedVertex {
    // Positions count 1/256 of a block from the chunk's corner, so 16 bits reach just short of 256
    // blocks.
    uint16_t x, y, z;
    // Texture coordinates spread 0 to 1 over 0 to 65535.
    uint16_t u, v;
    // In these tests occlusion runs from 1, nearly shut, to 16, fully open, and light from 0 to
    // 15.
    uint8_t occlusion, light, face, spare;
    uint16_t pad;
};
// Chunk() passes these structs on as raw vertex data, so padding that changed their size would
// shift each vertex after the first.
static_assert(sizeof(PackedVertex) == 16);
constexpr float POSITION_UNIT = 256.0f;
constexpr float UV_UNIT = 65535.0f;
constexpr int ATLAS_TILES = 2; // a side
constexpr uint8_t FACE_TOP = 4;
constexpr uint8_t FACE_SOUTH = 2;

enum class Face { Top, South }; // South looks toward -z, at a camera standing before it.

// One block face of the cell at `cell`, clockwise seen from outside.
void AddFace(std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices, glm::ivec3 cell,
             Face face, uint8_t tile, std::array<uint8_t, 4> occlusion, uint8_t light)
{
    const glm::vec3 normal = face == Face::Top ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    const glm::vec3 right = glm::vec3(1, 0, 0);
    const glm::vec3 up = face == Face::Top ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Taken before the corners are added, so that several faces can share one pair of lists.
    const auto base = static_cast<uint32_t>(vertices.size());
    // Tiles are numbered row by row from the atlas's top left, with v = 1 at its top.
    const float n = ATLAS_TILES;
    // Tile 1 of a 2 x 2 atlas is row 0, column 1, which gives u from 0.5 to 1 and v from 0.5 to 1,
    // the upper right quarter.
    const int row = tile / ATLAS_TILES;
    const int column = tile % ATLAS_TILES;
    for (int i = 0; i < 4; ++i) {
        // Steps half a block from the cell's centre along the normal and to each corner. For a top
        // face, corner (0, 0) gives (-1, 1, -1) * 0.5 + 0.5 = (0, 1, 0), and corner (1, 1) gives
        // (1, 1, 1).
        const glm::vec3 local =
            (normal + right * (corners[i].x * 2 - 1) + up * (corners[i].y * 2 - 1)) * 0.5f + 0.5f;
        // The cell must lie between 0 and 254 on each axis: the far side of cell 255 would be 256
        // * 256 = 65536, one more than 16 bits hold.
        const glm::vec3 p = (glm::vec3(cell) + local) * POSITION_UNIT;
        const float u = corners[i].x / n + static_cast<float>(column) / n;
        const float v = corners[i].y / n + 1.0f - static_cast<float>(row) / n - 1.0f / n;
        vertices.push_back({static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y),
                            static_cast<uint16_t>(p.z),
                            static_cast<uint16_t>(std::lround(u * UV_UNIT)),
                            static_cast<uint16_t>(std::lround(v * UV_UNIT)), occlusion[i], light,
                            face == Face::Top ? FACE_TOP : FACE_SOUTH, 0, 0});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, both in the clockwise order of
    // the corners.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
}

constexpr uint8_t WHITE_TILE = 0;
constexpr uint8_t HALF_CUT_TILE = 1;
constexpr std::array<uint8_t, 4> OPEN = {16, 16, 16, 16};
constexpr std::array<uint8_t, 4> SHUT = {1, 1, 1, 1};

class VoxelMaterialTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        Image white(16, 16);
        std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
        // Tile 0 white, tile 1 clear on its left half, tiles 2 and 3 black.
        Image atlas(32, 32);
        // Image row 0 is the bottom of the atlas, so the upper rows, 16 to 31, hold tiles 0 and 1.
        for (int y = 16; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The clear texels stay white and lose only their alpha, so a hole shows up by
                // alpha and not by a change of colour.
                const bool clear = x >= 16 && x < 24;
                std::fill_n(atlas.At(x, y), 3, uint8_t{255});
                atlas.At(x, y)[3] = clear ? 0 : 255;
            }
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                atlas.At(x, y)[3] = 255;
            }
        }
        tiles = VoxelMaterials::TilesFromAtlas(atlas, ATLAS_TILES);
    }

    /// A camera a block and a half from the face, looking straight at it.
    Camera& Look(Face face, glm::vec3 chunkOrigin = glm::vec3(0.0f))
    {
        Camera* made = nullptr;
        SceneObject::Create("camera", {}, [&](SceneObject& o) {
            auto& t = o.GetTransform();
            if (face == Face::Top) {
                t.SetPosition(chunkOrigin + glm::vec3(0.5f, 2.5f, 0.5f));
                t.SetEulerAngles({90, 0, 0});
            } else {
                t.SetPosition(chunkOrigin + glm::vec3(0.5f, 0.5f, -1.5f));
            }
            made = &o.AddComponent<Camera>();
            made->fieldOfView = 20.0f;
            made->target = Texture::CreateRenderTarget(WIDTH, HEIGHT);
            made->clearColor = {1, 0, 0, 1};
        });
        return *made;
    }

    void Chunk(VoxelSurface surface, Face face, uint8_t tile, std::array<uint8_t, 4> occlusion,
               uint8_t light, glm::vec3 origin = glm::vec3(0.0f))
    {
        std::vector<PackedVertex> vertices;
        std::vector<uint32_t> indices;
        AddFace(vertices, indices, {0, 0, 0}, face, tile, occlusion, light);
        auto mesh = Mesh::Create();
        mesh->SetVertices(VoxelMaterials::ChunkLayout(), std::span<const PackedVertex>(vertices));
        mesh->SetIndices(indices);
        // Bounds are in whole blocks, not in packed units, where the same face would reach to 256.
        mesh->SetBounds({glm::vec3(0.0f), glm::vec3(1.0f)});
        auto material = VoxelMaterials::Create(surface, tiles, ATLAS_TILES);
        SceneObject::Create("chunk", {}, [&](SceneObject& o) {
            o.GetTransform().SetPosition(origin);
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = mesh;
            r.materials = {material};
        });
    }

    // Renders again on each call, so a second call shows any time or settings that changed in
    // between.
    glm::ivec4 Centre(Camera& camera, glm::ivec2 at = {WIDTH / 2, HEIGHT / 2})
    {
        camera.Render();
        const Image image = camera.target->ReadPixels();
        const uint8_t* p = image.At(at.x, at.y);
        return {p[0], p[1], p[2], p[3]};
    }

    std::shared_ptr<Texture> tiles;
};

TEST_F(VoxelMaterialTest, FacesShadeByDirectionCornersByOcclusionAndLampsLightTheNight)
{
    Chunk(VoxelSurface::Solid, Face::Top, WHITE_TILE, OPEN, 0);
    Camera& above = Look(Face::Top);
    const glm::ivec4 top = Centre(above);
    EXPECT_EQ(top, glm::ivec4(255, 255, 255, 255)) << "an open top face in daylight is the tile";
    SceneRuntime::Clear();

    Chunk(VoxelSurface::Solid, Face::South, WHITE_TILE, OPEN, 0);
    const glm::ivec4 side = Centre(Look(Face::South));
    EXPECT_LT(side.x, top.x - 20) << "sides are darker than tops";
    EXPECT_GT(side.x, 100);
    SceneRuntime::Clear();

    Chunk(VoxelSurface::Solid, Face::Top, WHITE_TILE, SHUT, 0);
    // Two thirds of 255 is 170, so shut corners must take away more than a third of the light.
    EXPECT_LT(Centre(Look(Face::Top)).x, top.x * 2 / 3) << "occluded corners darken";
    SceneRuntime::Clear();

    Renderer::Settings().ambient = {0.1f, 0.1f, 0.25f};
    Chunk(VoxelSurface::Solid, Face::Top, WHITE_TILE, OPEN, 0);
    const glm::ivec4 night = Centre(Look(Face::Top));
    // White times the ambient: 0.1 * 255 = 25.5 rounds to 26, and 0.25 * 255 = 63.75 to 64.
    EXPECT_EQ(night, glm::ivec4(26, 26, 64, 255)) << "the night's colour tints solid blocks";
    SceneRuntime::Clear();

    Chunk(VoxelSurface::Solid, Face::Top, WHITE_TILE, OPEN, 15);
    const glm::ivec4 lamp = Centre(Look(Face::Top));
    EXPECT_GT(lamp.x, 200) << "full block light is bright at night";
    EXPECT_GT(lamp.x, lamp.z) << "lamps are warm";
}

TEST_F(VoxelMaterialTest, CutoutTilesHaveHolesAndWaterIsSeeThroughAndMoves)
{
    Chunk(VoxelSurface::Cutout, Face::South, HALF_CUT_TILE, OPEN, 0);
    Camera& camera = Look(Face::South);
    // Left on the screen is left in the tile, so eight pixels to the left of the middle fall in
    // the clear half and eight to the right in the white one.
    EXPECT_EQ(Centre(camera, {WIDTH / 2 - 8, HEIGHT / 2}), glm::ivec4(255, 0, 0, 255))
        << "the clear half shows what is behind";
    EXPECT_GT(Centre(camera, {WIDTH / 2 + 8, HEIGHT / 2}).y, 100);
    SceneRuntime::Clear();

    // Under this ambient a tinted white could reach only 0.2 * 255 = 51, so a green above 100
    // shows that the water ignores it.
    Renderer::Settings().ambient = {0.2f, 0.2f, 0.2f};
    Chunk(VoxelSurface::Liquid, Face::South, WHITE_TILE, OPEN, 0);
    Camera& water = Look(Face::South);
    const glm::ivec4 now = Centre(water);
    EXPECT_GT(now.y, 100) << "water is drawn, untinted by the night";
    EXPECT_GT(now.x, now.y + 30) << "and the red behind shows through";
    // Lets time pass between two pictures of the same scene, so a difference can only come from
    // the animation.
    StepFrames(20);
    EXPECT_NE(Centre(water), now) << "it moves";
}

TEST_F(VoxelMaterialTest, ATileSeenFromAfarKeepsItsOwnColourWithNoneOfItsNeighbours)
{
    // Its neighbour below in the atlas is black: a plain atlas would mix it in at small mipmaps.
    Chunk(VoxelSurface::Solid, Face::Top, WHITE_TILE, OPEN, 0);
    Camera& far = Look(Face::Top);
    // From 119 blocks away the view spans about 42 blocks, so the tile shrinks to a few pixels and
    // is read from its small mipmaps. The far plane has to lie beyond that distance too.
    far.GetTransform().SetPosition({0.5f, 120.0f, 0.5f});
    far.farPlane = 200.0f;
    EXPECT_EQ(Centre(far), glm::ivec4(255, 255, 255, 255));
}

TEST_F(VoxelMaterialTest, AChunkFarFromTheOriginLooksTheSame)
{
    // Alternating corners put a gradient across the face. An evenly lit one would look the same
    // even if it had shifted.
    Chunk(VoxelSurface::Solid, Face::South, WHITE_TILE, {16, 1, 16, 1}, 0);
    Camera& near = Look(Face::South);
    near.target = Texture::CreateRenderTarget(WIDTH, HEIGHT);
    near.Render();
    const Image atOrigin = near.target->ReadPixels();
    SceneRuntime::Clear();
    // Whole numbers of this size are exact in a float, and so are the half blocks Look() adds, so
    // the placement itself brings in no rounding and the pictures can be compared byte for byte.
    const glm::vec3 far(4800.0f, 0.0f, 4784.0f);
    Chunk(VoxelSurface::Solid, Face::South, WHITE_TILE, {16, 1, 16, 1}, 0, far);
    Camera& away = Look(Face::South, far);
    away.Render();
    EXPECT_EQ(away.target->ReadPixels().pixels, atOrigin.pixels);
}

} // namespace
} // namespace palomir
