/*
 * Checks the geometry of the block shapes that BlockShapes hands out by name, each a mesh with six
 * face slots. One test walks the shape names and passes the faces to a shared helper that tests
 * triangle direction, another pins the cells a cube's corners sample for ambient occlusion, and
 * the last keeps texture coordinates within the tile inset. A slot's index stands for its
 * direction, so FACE_NORMALS must keep the same order as the mesh's faces.
 */
#include "voxel/palette/BlockShapes.h"
#include "voxel/palette/FacingMap.h"
#include "voxel/palette/VoxelMeshData.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

const glm::vec3 FACE_NORMALS[6] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                   {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

// Front faces are clockwise in our left-handed space, which makes (b - a) x (c - a) point out.
void ExpectOutwardTriangles(const FaceMeshData& face, glm::vec3 normal, const std::string& what)
{
    // Both index lists must turn the same way, and the strict comparison also rejects a triangle
    // without area. A failed ASSERT leaves only this helper, so the calling test goes on with the
    // next face. An empty list passes.
    for (const auto* list : {&face.triangles, &face.flipedTriangles}) {
        ASSERT_EQ(list->size() % 3, 0u) << what;
        for (size_t t = 0; t < list->size(); t += 3) {
            const glm::vec3 a = face.vertData[(*list)[t]].position;
            const glm::vec3 b = face.vertData[(*list)[t + 1]].position;
            const glm::vec3 c = face.vertData[(*list)[t + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f)
                << what << " triangle " << t;
        }
    }
}

TEST(BlockShapes, EveryFaceWindsClockwiseSeenFromOutside)
{
    for (const std::string& name : BlockShapes::Names()) {
        const auto mesh = BlockShapes::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_FALSE(mesh->hitboxInfo.empty()) << name;
        for (int f = 0; f < 6; ++f) {
            const FaceMeshData& face = mesh->faces[f];
            // Plants' crossed planes have their own normals; boxes face the slot's direction.
            const glm::vec3 normal = name.starts_with("cross") ? face.normal : FACE_NORMALS[f];
            ExpectOutwardTriangles(face, normal, name + " face " + std::to_string(f));
        }
        if (const auto connectors = BlockShapes::Connectors(name)) {
            for (const FaceMeshData& connector : connectors->faces)
                EXPECT_FALSE(connector.vertData.empty()) << name;
        }
    }
}

TEST(BlockShapes, CubeFacesDarkenFromTheCellsAroundEachCorner)
{
    const auto cube = BlockShapes::Get("cube");
    ASSERT_TRUE(cube->hitboxInfo.at(0).isWholeBlock);
    for (int f = 0; f < 6; ++f) {
        const FaceMeshData& face = cube->faces[f];
        ASSERT_TRUE(face.isApplyAmbientOcclusion);
        ASSERT_EQ(face.vertData.size(), 4u);
        const glm::ivec3 n(FACE_NORMALS[f]);
        for (const VertData& v : face.vertData) {
            // Every sample lies in the layer the face looks into, and leans toward the vertex.
            const glm::ivec3 toward =
                glm::ivec3(glm::sign(v.position - glm::vec3(0.5f))) * (glm::ivec3(1) - glm::abs(n));
            // On face 0, n is (0, 0, 1). The vertex at (1, 0, 1) leans (1, -1, 0) within the face,
            // so its corner cell is (1, -1, 1).
            EXPECT_EQ(v.corner, n + toward) << "face " << f;
            // For that vertex the sides are (1, 0, 1) and (0, -1, 1). Their sum counts the step
            // along n twice, so one n comes off.
            EXPECT_EQ(v.side1 + v.side2 - n, v.corner) << "face " << f;
            EXPECT_NE(v.side1, v.side2);
        }
    }
}

TEST(BlockShapes, TextureCoordinatesStayInsideTheTileOfTheirCell)
{
    for (const std::string& name : BlockShapes::Names()) {
        for (const FaceMeshData& face : BlockShapes::Get(name)->faces) {
            for (const VertData& v : face.vertData) {
                for (float c : {v.uv.x, v.uv.y}) {
                    EXPECT_GE(c, BlockShapes::TILE_INSET - 1e-6f) << name;
                    EXPECT_LE(c, 1.0f - BlockShapes::TILE_INSET + 1e-6f) << name;
                }
            }
        }
    }
    // A slab's side shows the lower half of its tile, so slabs line up with full blocks.
    const FaceMeshData& side = BlockShapes::Get("slab")->faces[0];
    // Starts at zero and keeps the highest point of the side face, measured in tile coordinates.
    float top = 0.0f;
    for (const VertData& v : side.vertData)
        top = std::max(top, BlockShapes::ToTileCoordinate(v.uv.y));
    EXPECT_FLOAT_EQ(top, 0.5f);
}

} // namespace
} // namespace palomir
