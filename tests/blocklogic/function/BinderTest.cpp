// Binding the palette's behaviour names and settings to shared behaviour assets.
#include "blocklogic/function/BlockFunctionBinder.h"

#include "blocklogic/multicell/DoorFunction.h"
#include "blocklogic/signal/ButtonBlock.h"
#include "blocklogic/signal/SignalPassBlock.h"
#include "tests/blocklogic/support/LogicWorld.h"
#include "voxel/palette/ContentError.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(Binder, EveryBehaviourOfTheContentIsBoundWithItsSettings)
{
    const BlockPallete& palette = *BoundPalette();
    // The cast checks the bound class too: a function of another class gives null, and the
    // assertion stops the test before the settings are read.
    const auto* push =
        dynamic_cast<const ButtonBlock*>(palette.Find("Push Button")->blockFunction.get());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->dispatchData, SignalType::PositiveSignal);
    // The button sends its positive signal and, after a delay of 6, the negative one that ends it.
    EXPECT_EQ(push->replayDelay, 6);
    EXPECT_EQ(push->replayData, SignalType::NegativeSignal);

    const auto* wire =
        dynamic_cast<const SignalPassBlock*>(palette.Find("Wire (delay 3)")->blockFunction.get());
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->delayTick, 3);
    // The content names the following block by id. The last delay stage leads back to the plain
    // wire, so a wire that has passed a signal on can carry the next one.
    EXPECT_EQ(wire->nextBlock, palette.Find("Wire")->blockId) << "the cycle closes";

    const auto* door =
        dynamic_cast<const DoorFunction*>(palette.Find("Oak Door")->blockFunction.get());
    ASSERT_NE(door, nullptr);
    // Each entry starts with an offset from the door's own cell, so one use rewrites both the
    // lower half and the half above it.
    ASSERT_EQ(door->updateBlocks.size(), 2u);
    EXPECT_EQ(door->updateBlocks[0].first, glm::ivec3(0, 0, 0)) << "the door rewrites itself";
    EXPECT_EQ(door->updateBlocks[1].first, glm::ivec3(0, 1, 0));
    // The upper half points one cell down, to the half that holds the door's own function.
    EXPECT_EQ(palette.Find("Oak Door (upper)")->blockFunction->OffsetHitbox(),
              glm::ivec3(0, -1, 0));
    // A block without a behaviour has a null function, which callers have to check for.
    EXPECT_EQ(palette.Find("Stone")->blockFunction, nullptr);
}

TEST(Binder, TypesNamingTheSameBehaviourAndSettingsShareOneAsset)
{
    const BlockPallete& palette = *BoundPalette();
    // The pointers are compared, not the contents. As one asset serves several block types, a
    // change to its settings reaches them all, and nothing about a single placed block can be kept
    // in it.
    EXPECT_EQ(palette.Find("Oak Door (upper)")->blockFunction,
              palette.Find("Glass Door (upper)")->blockFunction);
    // Sharing needs equal settings as well as an equal name.
    EXPECT_NE(palette.Find("Wire")->blockFunction, palette.Find("Wire (delay 1)")->blockFunction);
}

TEST(Binder, ABadNameOrSettingNamesTheBlockAndTheField)
{
    // In order: an unknown behaviour, a misspelled setting, a number out of range, an unknown
    // signal name, an id that cannot be used, a required setting left out, an empty list, and a
    // door cell with an offset but nothing to put there.
    const struct {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"("function": "Teleporter")", "function"},
        {R"("function": "ButtonBlock", "settings": {"function": {"replayDelai": 3}})",
         "settings.function.replayDelai"},
        {R"("function": "ButtonBlock", "settings": {"function": {"replayDelay": 300}})",
         "settings.function.replayDelay"},
        {R"("function": "ButtonBlock", "settings": {"function": {"dispatchData": "Loud"}})",
         "settings.function.dispatchData"},
        {R"("function": "SignalPassBlock", "settings": {"function": {"nextBlock": 1777}})",
         "settings.function.nextBlock"},
        {R"("function": "SignalPassBlock")", "settings.function.nextBlock"},
        {R"("function": "InteractRedirector", "settings": {"function": {"offsets": []}})",
         "settings.function.offsets"},
        {R"("function": "DoorFunction", "settings": {"function": {"updateBlocks": [[0, 1, 0]]}})",
         "settings.function.updateBlocks"},
    };
    for (const auto& c : cases) {
        // The entry is set into an otherwise complete block, so the error reported can only come
        // from that entry.
        const std::string text = std::string(R"({"blocks": [{"id": 1782, "name": "Odd", )") +
                                 R"("kind": "cube", "textures": "machine", )" + c.entry + "}]}";
        // Loading stays outside the try: only an error thrown by Bind counts as the expected one.
        BlockPallete palette = PaletteWith("odd.json", text.c_str());
        try {
            BlockFunctionBinder::Game().Bind(palette);
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const ContentError& e) {
            // The error's file is the block's name rather than odd.json, which leads an author
            // straight to the entry.
            EXPECT_EQ(e.File(), "Odd") << c.entry;
            EXPECT_EQ(e.Field(), c.field) << c.entry;
        }
    }
}

} // namespace
} // namespace palomir
