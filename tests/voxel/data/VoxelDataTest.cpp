/*
 * Checks the shared voxel rules: world height by save version, quarter turns, moves between cell
 * indexes and the scaled view distance. The height and the view distance are static state, so a
 * test that changes them also affects code that runs later in the same process.
 */
#include "voxel/data/VoxelData.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(VoxelData, OlderWorldsAreNinetyCellsHigh)
{
    for (int version = 0; version < 10; ++version) {
        EXPECT_EQ(VoxelData::HeightForVersion(version), 90);
    }
    EXPECT_EQ(VoxelData::HeightForVersion(10), 128);
    EXPECT_EQ(VoxelData::HeightForVersion(11), 128);
    VoxelData::SetCurrentSerializeVersion(9);
    EXPECT_EQ(VoxelData::ChunkHeight(), 90);
    // Besides testing the boundary, this leaves the process at the 128-cell height for whatever
    // runs next.
    VoxelData::SetCurrentSerializeVersion(10);
    EXPECT_EQ(VoxelData::ChunkHeight(), 128);
}

TEST(VoxelData, TurnedFacesLookAtTurnedNeighbours)
{
    // Facing 1 carries +z onto +x and -x onto +z. Faces 4 and 5 point up and down, so no facing
    // changes them.
    EXPECT_EQ(VoxelData::GetRotatedFace(0, 1), glm::ivec3(1, 0, 0));
    EXPECT_EQ(VoxelData::GetRotatedFace(3, 1), glm::ivec3(0, 0, 1));
    EXPECT_EQ(VoxelData::GetRotatedFace(4, 3), glm::ivec3(0, 1, 0));
    EXPECT_EQ(VoxelData::GetRotatedFace(5, 2), glm::ivec3(0, -1, 0));
}

TEST(VoxelData, AQuarterTurnCarriesPlusZOntoPlusX)
{
    const glm::vec3 turned = FacingRotation::RotatePoint({0.5f, 0.5f, 1.0f}, 1);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.5f, 1e-5f);
    for (int f = 0; f < 4; ++f) {
        const glm::vec3 exact = FacingRotation::RotateOffset({0, 0, 1}, f);
        const glm::vec3 byQuaternion = FacingRotation::Rotation(f) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(exact, byQuaternion), 0.0f, 1e-5f) << f;
        // The exact comparison matters here: whole-cell offsets must come out without the rounding
        // that the quaternion path is allowed.
        EXPECT_EQ(FacingRotation::RotateOffset({0, 0, 1}, f), FacingRotation::forwardDirections[f]);
    }
}

TEST(VoxelData, MovesThatLeaveARowOrLayerAreInvalid)
{
    // In these moves x steps the index by 1, z by 16 and y by 256. So 15 to 16 runs off a row, 255
    // to 271 crosses into the next layer, and 90 × 256 is the first index above a 90-cell world.
    EXPECT_FALSE(VoxelData::IsValidMove(15, 16, {1, 0, 0}, 128));
    EXPECT_FALSE(VoxelData::IsValidMove(0, -1, {-1, 0, 0}, 128));
    EXPECT_FALSE(VoxelData::IsValidMove(255, 271, {0, 0, 1}, 128));
    EXPECT_FALSE(VoxelData::IsValidMove(90 * 256 - 1, 90 * 256, {1, 0, 0}, 90));
    EXPECT_TRUE(VoxelData::IsValidMove(17, 18, {1, 0, 0}, 128));
    EXPECT_EQ(VoxelData::MoveVoxelInChunk(17, {0, 1, 1}), 17 + 16 + 256);
}

TEST(VoxelData, TheRenderDistanceTakesItsShareOfTheDevicesViewDistance)
{
    const int savedView = VoxelData::ViewDistanceInChunks;
    const int savedDevice = VoxelData::DeviceViewDistance();
    struct Case {
        int device;
        int setting;
        int view;
    };
    // The view is device × setting / 15, rounded and then kept between 4 and the device's own
    // distance. 12 × 12 / 15 = 9.6 gives 10, 6 × 5 / 15 = 2 is raised to 4, and 8 × 30 / 15 = 16
    // is cut to 8.
    const Case cases[] = {
        {9, 15, 9}, // the full setting, the default, is all of it
        {9, 10, 6}, // two thirds
        {6, 5, 4},  // never nearer than two drawn rings
        {8, 30, 8}, // never beyond what the memory gives
        {12, 12, 10},
    };
    for (const Case& c : cases) {
        VoxelData::SetDeviceViewDistance(c.device);
        VoxelData::ScaleViewDistance(c.setting, 15);
        EXPECT_EQ(VoxelData::ViewDistanceInChunks, c.view) << c.device << " " << c.setting;
        EXPECT_EQ(VoxelData::SqrViewDistanceInChunks, c.view * c.view);
    }
    VoxelData::ScaleViewDistance(15, 15);
    VoxelData::SetDeviceViewDistance(savedDevice);
    // The two fields are written last and together, so they end at the saved values and the square
    // stays in step with the distance.
    VoxelData::ViewDistanceInChunks = savedView;
    VoxelData::SqrViewDistanceInChunks = savedView * savedView;
}

} // namespace
} // namespace palomir
