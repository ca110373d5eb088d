/*
 * Drives the debug overlay inside an open test world: keys are injected as input, frames are
 * stepped, and the result is read from the overlay's text, the clipboard or the chunk's cells. The
 * fixture builds the overlay and hands it to the world, which is how F3 reaches it while it is
 * switched off. What it tells about a block depends on a HighLightBlock object, which the tests
 * create and destroy themselves.
 */
#include "voxel/debug/DebugScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/camera/HighLightBlock.h"
#include "blocklogic/weather/SnowJob.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "tests/voxel/world/OpenWorldFixture.h"
#include "voxel/cell/CellWord.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"

namespace palomir {
namespace {

class DebugOverlay : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        screen = DebugScreen::Build();
        TheWorld().debugScreen = screen;
    }
    void TearDown() override
    {
        // The overlay is destroyed before the base class tears down the world that refers to it.
        screen->Destroy();
        OpenWorld::TearDown();
    }
    DebugScreen& Screen() { return *screen->GetComponent<DebugScreen>(); }
    // The key is held for one frame and released for one, so two calls in a row count as two
    // separate presses.
    void Press(Key key)
    {
        Input::Inject(InputEvent::KeyDown(key));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(1);
    }
    Ref<SceneObject> screen;
};

TEST_F(DebugOverlay, F3ShowsAndHidesItOnceTheWorldIsReady)
{
    BuildAll();
    EXPECT_FALSE(screen->ActiveSelf());
    Press(Key::F3);
    EXPECT_TRUE(screen->ActiveSelf());
    Press(Key::F3);
    EXPECT_FALSE(screen->ActiveSelf());
}

TEST_F(DebugOverlay, TellsThePlayersCellAndChunkFromTheMiddleAndTheHighlightedBlock)
{
    BuildAll();
    viewpoint->GetTransform().SetPosition({4812.5f, 40.2f, 4797.5f});
    StepFrames(1);
    const std::string plain = Screen().Compose();
    // Chunks are counted from the middle chunk, 300. 4812 / 16 lies in chunk 300, shown as 0, and
    // 4797 / 16 in chunk 299, shown as -1.
    EXPECT_EQ(plain, "Debug\n0 fps\n\nXYZ: 4812 / 40 / 4797\nChunk: 0 / -1")
        << "no highlight: the first lines only, and no frame rate before its first sample";

    const glm::ivec3 cell{4805, 100, 4806};
    ASSERT_NE(TheWorld().PlaceBlockFree(cell, 2, 0), nullptr);
    Ref<SceneObject> frame = SceneObject::Create(
        "highlight", {}, [](SceneObject& o) { o.AddComponent<HighLightBlock>(); });
    HighLightBlock::Instance()->HighLight(cell);
    const std::string text = Screen().Compose();
    // Cell (4805, 100, 4806) is (5, 100, 6) within chunk (300, 300), and its index is 6 + 16 × 5 +
    // 256 × 100 = 25686. Unlike the player's chunk, this one is not counted from the middle.
    const std::string expected = "\n\nHighlighting Block: (5, 100, 6) / 25686\nHighlighting Chunk: "
                                 "300, 300\nHighlighting Block facing: 0\nHighlighting Block id: 2";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find("Highlighting Block type: " + World::Blocktypes()[2].blockName),
              std::string::npos);
    EXPECT_NE(text.find("Highlighting Block Light Level: 0"), std::string::npos);
    // The highlight is reached through a static Instance(), so its object is removed here and not
    // left for the next test.
    frame->Destroy();
}

TEST_F(DebugOverlay, ControlCCopiesThePlayersCellJoinedBySemicolons)
{
    BuildAll();
    screen->SetActive(true);
    viewpoint->GetTransform().SetPosition({12.5f, 40.9f, -2.5f});
    // Control gets a frame of its own so that it is already held when C goes down.
    Input::Inject(InputEvent::KeyDown(Key::LeftControl));
    StepFrames(1);
    Press(Key::C);
    Input::Inject(InputEvent::KeyUp(Key::LeftControl));
    StepFrames(1);
    // Coordinates are rounded down, not toward zero: 40.9 gives 40 and -2.5 gives -3.
    EXPECT_EQ(Clipboard::Text(), "12;40;-3");
}

TEST_F(DebugOverlay, ControlAndKeypadTwoLetSnowFallOnTheHighlightedChunk)
{
    BuildAll();
    SnowJob::BakeNonSnowableBlocks(World::Blocktypes()); // the game does this at start
    screen->SetActive(true);
    const glm::ivec3 cell{4805, 100, 4806};
    Chunk* chunk = World::GetChunkFromVector3(glm::vec3(cell));
    ASSERT_NE(chunk, nullptr);
    const int layer = World::Blocktypes().Find("Snow Layer")->blockId;
    // Counts the chunk's snow layer cells by block id alone, so their facing bits do not matter.
    const auto snowCells = [&] {
        int count = 0;
        for (const CellWord word : chunk->Cells()) {
            count += Cell::BlockId(word) == layer ? 1 : 0;
        }
        return count;
    };
    // Starting from zero means that any layer found later was laid by the key press.
    ASSERT_EQ(snowCells(), 0);
    Press(Key::Keypad2);
    EXPECT_EQ(snowCells(), 0) << "the key alone does nothing";
    Ref<SceneObject> frame = SceneObject::Create(
        "highlight", {}, [](SceneObject& o) { o.AddComponent<HighLightBlock>(); });
    HighLightBlock::Instance()->HighLight(cell);
    Input::Inject(InputEvent::KeyDown(Key::LeftControl));
    StepFrames(1);
    Press(Key::Keypad2);
    Input::Inject(InputEvent::KeyUp(Key::LeftControl));
    // The snowfall is given 30 frames to do its work before the cells are counted.
    StepFrames(30);
    EXPECT_GT(snowCells(), 0) << "a snowfall lays layers on the chunk";
    frame->Destroy();
}

TEST_F(DebugOverlay, TheFrameRateIsSampledAboutOnceASecond)
{
    BuildAll();
    screen->SetActive(true);
    StepFrames(10);
    // Ten frames are too short for a first sample, so the rate is still its initial zero; the 1.5
    // s below covers a whole sampling period.
    EXPECT_EQ(Screen().FrameRate(), 0.0f);
    AdvanceSeconds(1.5);
    EXPECT_GT(Screen().FrameRate(), 0.0f);
}

} // namespace
} // namespace palomir
