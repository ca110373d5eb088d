// An open world with the game's bound block palette and the real player standing in it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "actors/camera/CameraSystem.h"
#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "blocklogic/function/BlockFunctionBinder.h"
#include "blocklogic/signal/ElectricFlow.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/palette/TileIndex.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {

/// Blocks that no content holds: two that stand for each other, and sound blocks a few notes
/// above the middle one.
constexpr const char* TEST_BLOCKS = R"({"blocks": [
  {"id": 1778, "name": "Piano E", "kind": "cube", "textures": "note_base",
   "function": "SoundBlock", "settings": {"function": {"instrumentType": "Piano", "offset": 4}}},
  {"id": 1779, "name": "Piano G", "kind": "cube", "textures": "note_base",
   "function": "SoundBlock", "settings": {"function": {"instrumentType": "Piano", "offset": 7}}},
  {"id": 1780, "name": "Points Up", "kind": "cube", "textures": "machine",
   "function": "InteractRedirector", "settings": {"function": {"offsets": [[0, 1, 0]]}}},
  {"id": 1781, "name": "Points Down", "kind": "cube", "textures": "machine",
   "function": "InteractRedirector", "settings": {"function": {"offsets": [[0, -1, 0]]}}}
]})";

/// The game's block content with one more file, not yet bound.
inline BlockPallete PaletteWith(const char* name, const char* text)
{
    auto files =
        BlockPalleteLoader::ReadFolder(BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR));
    files.push_back({name, text});
    const std::string indexPath = BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR);
    std::ifstream in(indexPath);
    const std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return BlockPalleteLoader::Load(files, TileIndex::Parse(indexPath, index));
}

/// The palette as the game loads it, behaviours bound, with the test blocks above.
inline std::shared_ptr<const BlockPallete> BoundPalette()
{
    static const auto palette = [] {
        BlockPallete loaded = PaletteWith("test.json", TEST_BLOCKS);
        BlockFunctionBinder::Game().Bind(loaded);
        return std::make_shared<const BlockPallete>(std::move(loaded));
    }();
    return palette;
}

/// The id of the block type with that name; fails the test when there is none.
inline int IdOf(std::string_view name)
{
    const BlockType* type = BoundPalette()->Find(name);
    EXPECT_NE(type, nullptr) << name;
    return type ? type->blockId : 0;
}

/// The player's small world of the flat land biome on the bound palette above. Signal ticks
/// run only when a test asks.
class LogicWorld : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        ElectricFlow::ClearAll();
        PlayerWorldFixture::SetUp();
    }
    void TearDown() override
    {
        ElectricFlow::ClearAll();
        PlayerWorldFixture::TearDown();
    }
    std::shared_ptr<const BlockPallete> Palette() const override { return BoundPalette(); }
    std::shared_ptr<const BiomeCatalogue> Biomes() const override
    {
        static const auto biomes =
            std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*BoundPalette()));
        return biomes;
    }

    /// The cell the player stands in.
    glm::ivec3 FeetCell()
    {
        const glm::vec3 p = Feet();
        return {int(std::floor(p.x)), int(std::floor(p.y + 0.01f)), int(std::floor(p.z))};
    }
    /// Turns the camera to look at the middle of a cell.
    void LookAt(glm::ivec3 cell) { LookAtPoint(glm::vec3(cell) + glm::vec3(0.5f)); }
    void LookAtPoint(glm::vec3 point)
    {
        CameraSystem& camera = *CameraSystem::Instance();
        StepFrames(1);
        const glm::vec3 eye = camera.CurrentCam()->GetTransform().Position();
        const glm::vec3 d = point - eye;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        camera.SetRotation(yaw, pitch);
        StepFrames(1);
    }
    /// Taps a cell as the player would: look at the bottom of it (where pads and wires lie) and
    /// click.
    void Tap(glm::ivec3 cell)
    {
        LookAtPoint(glm::vec3(cell) + glm::vec3(0.5f, 0.04f, 0.5f));
        Press(ScreenCentre());
    }
    static void Put(glm::ivec3 cell, int id, int facing = 0)
    {
        ASSERT_NE(World::Instance()->PlaceBlockFree(cell, id, static_cast<uint8_t>(facing)),
                  nullptr)
            << "no loaded chunk holds the cell";
    }
    static void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            ElectricFlow::RedStoneTick();
        }
    }
};

} // namespace palomir
