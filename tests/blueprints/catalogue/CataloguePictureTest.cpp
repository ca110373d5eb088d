// One picture of the whole built-in catalogue, each entry drawn offscreen as its list card
// shows it: every card shows its model, filling a fair part of the card.
#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/catalogue/BuiltinCatalogueLoader.h"
#include "blueprints/mesh/BlueprintMesh.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/preview/MeshCapture.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/ShippedContent.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/ChunkMaterials.h"
#include "voxel/world/World.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Cards are square, this many pixels on a side, so a full row of the sheet is 7 * 256 = 1792
// pixels wide.
constexpr int CARD = 256;
constexpr int COLUMNS = 7;
constexpr glm::vec3 CARD_ANGLE{-10.0f, 40.0f, -10.0f};
constexpr uint8_t PAPER[4] = {250, 243, 224, 255};
constexpr int JPEG_QUALITY = 88;
/// A model framed by its card covers at least this share of it.
constexpr double MIN_COVERED_SHARE = 0.05;

// Reads the alpha byte, the last of each pixel's four, and counts any value above 0 as covered, so
// soft edges count in full. A 256 x 256 card has 65536 pixels, and the 0.05 minimum asks for at
// least 3277 of them. The image must have pixels, or the division is zero by zero; the test checks
// the card's size before it calls this.
double CoveredShare(const Image& card)
{
    size_t covered = 0;
    for (size_t i = 3; i < card.pixels.size(); i += 4) {
        covered += card.pixels[i] > 0 ? 1 : 0;
    }
    const size_t pixelCount = card.pixels.size() / 4;
    return static_cast<double>(covered) / static_cast<double>(pixelCount);
}

TEST(CataloguePicture, EveryBuiltinBlueprintShowsItsModelOnItsCard)
{
    const ScreenPictures pictures("catalogue");
    std::string error;
    ASSERT_TRUE(ScreenPictures::Start(&error)) << error;
    {
        const auto palette = ShippedPalette();
        const auto catalogue =
            BuiltinCatalogueLoader::LoadFiles(PALOMIR_ASSET_DIR, PALOMIR_BAKED_DIR);
        // The previews borrow the world's block materials.
        Ref<SceneObject> world = SceneObject::Create("World", {}, [&](SceneObject& o) {
            auto& w = o.AddComponent<World>();
            w.blocktypes = palette;
            // Loading the materials can fail inside this callback, where a fatal assertion would
            // leave only the lambda. The reason goes into the outer error string instead and is
            // asserted after Create returns.
            w.chunkMaterials =
                ChunkMaterials::FromBakedAtlases(PALOMIR_BAKED_DIR, *palette, &error);
        });
        ASSERT_TRUE(error.empty()) << error;
        Engine::Step();
        ASSERT_NE(World::Instance(), nullptr);
        const MeshBlockTable table(*palette);
        const auto& entries = catalogue->builtinBlueprintInfos;
        // Division rounded up, so a last row that is only partly filled still gets its space: 15
        // entries give (15 + 6) / 7 = 3 rows.
        const int rows = (static_cast<int>(entries.size()) + COLUMNS - 1) / COLUMNS;
        Image sheet(COLUMNS * CARD, rows * CARD);
        for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
            std::copy(PAPER, PAPER + 4, sheet.pixels.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (size_t n = 0; n < entries.size(); ++n) {
            const BluePrint& blueprint = *entries[n].blueprint;
            // A blueprint with a zero snapAngle has no view of its own and takes the common card
            // angle.
            const glm::vec3 angle =
                blueprint.snapAngle == glm::ivec3(0) ? CARD_ANGLE : glm::vec3(blueprint.snapAngle);
            const Image card =
                MeshCapture::Snapshot(BlueprintMesh::Build(table, blueprint), angle, CARD);
            // The copy loop below reads CARD x CARD pixels, so a card of another size has to stop
            // the test here.
            ASSERT_EQ(glm::ivec2(card.width, card.height), glm::ivec2(CARD))
                << entries[n].displayName;
            EXPECT_GE(CoveredShare(card), MIN_COVERED_SHARE) << entries[n].displayName;
            // Cards run left to right from the top; image rows run from the bottom.
            const int left = static_cast<int>(n % COLUMNS) * CARD;
            // Entry 8 of a sheet with 3 rows sits in column 1 of the middle row: left is 256 and
            // bottom is (3 - 1 - 1) * 256 = 256.
            const int bottom = (rows - 1 - static_cast<int>(n / COLUMNS)) * CARD;
            for (int y = 0; y < CARD; ++y) {
                for (int x = 0; x < CARD; ++x) {
                    const uint8_t* from = card.At(x, y);
                    uint8_t* to = sheet.At(left + x, bottom + y);
                    const int a = from[3];
                    for (int c = 0; c < 3; ++c) {
                        // Blends the card over the paper by the card's alpha: 0 keeps the paper,
                        // 255 replaces it, and a value of 100 at alpha 128 over paper 250 gives
                        // 44550 / 255 = 174. The sheet's own alpha is left at the paper's 255.
                        to[c] = static_cast<uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
                    }
                }
            }
        }
        Files::Write(pictures.Folder() + "/blueprint-catalogue.jpg",
                     sheet.EncodeJpeg(JPEG_QUALITY));
        // The world goes first, then the end of the block releases the palette, catalogue and mesh
        // table, and only then is the engine shut down.
        world->Destroy();
    }
    Engine::Shutdown();
}

} // namespace
} // namespace palomir
