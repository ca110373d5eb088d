/*
 * Loads the baked block atlases as chunk materials, once from the shipped folder and then from a
 * temporary folder with a missing and a damaged picture. A load gives either one material per mesh
 * layer or an empty list with an error that names the file.
 */
#include "voxel/world/ChunkMaterials.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Render.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/palette/BlockPallete.h"

namespace palomir {
namespace {

class ChunkMaterialsTest : public DrawingFixture {
protected:
    static const BlockPallete& Palette() { return *ShippedPalette(); }
};

TEST_F(ChunkMaterialsTest, TheBakedAtlasesGiveAMaterialForEveryMeshLayer)
{
    std::string error;
    const auto materials = ChunkMaterials::FromBakedAtlases(PALOMIR_BAKED_DIR, Palette(), &error);
    ASSERT_EQ(materials.size(), static_cast<size_t>(ChunkMesh::LAYER_COUNT)) << error;
    for (const auto& material : materials) {
        EXPECT_NE(material, nullptr);
    }
}

TEST_F(ChunkMaterialsTest, AMissingOrDamagedAtlasGivesNoMaterialsAndSaysWhichFile)
{
    TempFolder folder;
    const std::string baked = folder.Path().string();
    std::string error;
    // Both pictures are missing, and the opaque one is the one reported. It has to be in place
    // before the transparent one can be tested.
    EXPECT_TRUE(ChunkMaterials::FromBakedAtlases(baked, Palette(), &error).empty());
    EXPECT_NE(error.find("blocks_opaque.png"), std::string::npos) << error;

    std::filesystem::create_directories(baked + "/textures");
    std::filesystem::copy_file(std::string(PALOMIR_BAKED_DIR) + "/textures/blocks_opaque.png",
                               baked + "/textures/blocks_opaque.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load.
    std::ofstream(baked + "/textures/blocks_transparent.png") << "not a picture";
    // Makes sure the name found below was written by the second load.
    error.clear();
    EXPECT_TRUE(ChunkMaterials::FromBakedAtlases(baked, Palette(), &error).empty());
    EXPECT_NE(error.find("blocks_transparent.png"), std::string::npos) << error;
}

} // namespace
} // namespace palomir
