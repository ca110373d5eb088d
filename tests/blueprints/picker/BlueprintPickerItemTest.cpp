/*
 * Checks the picker's cards: which name a card shows, and how its picture arrives over several
 * frames. Cards are built on a screen canvas and filled by Init; pictures still pending are drawn
 * as frames are stepped.
 */
#include "blueprints/picker/BlueprintPickerItem.h"

#include <gtest/gtest.h>

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class BlueprintPickerItemTest : public EngineFixture {
protected:
    Ref<BlueprintPickerItem> Card()
    {
        return BlueprintPickerItem::Build(Canvas::CreateScreen("Cards"));
    }
    std::shared_ptr<const BluePrint> hut = std::make_shared<const BluePrint>(
        BluePrint::FromCells("Hut", {1, 1, 2}, std::vector<uint16_t>{1, 1}));
};

TEST_F(BlueprintPickerItemTest, OnlyAMissingAliasFallsBackToTheBlueprintsName)
{
    struct Case {
        std::optional<std::string> alias;
        std::string shown;
    };
    // An empty alias is still an alias and shows as an empty name.
    for (const Case& c : {Case{std::nullopt, "Hut"}, Case{"", ""}, Case{"Hut (1)", "Hut (1)"}}) {
        Ref<BlueprintPickerItem> card = Card();
        card->Init(hut, c.alias);
        EXPECT_EQ(card->ShownName(), c.shown);
        EXPECT_EQ(card->nameText->Text(), c.shown);
        EXPECT_EQ(card->blockCountText->Text(), "2 blocks");
    }
}

TEST_F(BlueprintPickerItemTest, PicturesAreDrawnAFewAFrameAndKeptForTheNextList)
{
    auto other = std::make_shared<const BluePrint>(
        BluePrint::FromCells("Shed", {2, 1, 1}, std::vector<uint16_t>{1, 1}));
    std::vector<Ref<BlueprintPickerItem>> cards;
    // Two cards more than one frame's share, so some must still wait after the first step.
    for (int i = 0; i < BlueprintPickerItem::PICTURES_PER_FRAME + 2; ++i) {
        cards.push_back(Card());
        cards.back()->Init(i == 0 ? hut : other);
    }
    StepFrames(1);
    int pending = 0;
    for (const auto& card : cards) {
        pending += card->IsPicturePending();
    }
    EXPECT_GT(pending, 0) << "not all in one frame";
    StepFrames(3);
    for (const auto& card : cards) {
        EXPECT_FALSE(card->IsPicturePending());
    }
    // No frame is stepped after this Init, so the picture must come from the earlier card for the
    // same blueprint.
    Ref<BlueprintPickerItem> again = Card();
    again->Init(hut);
    EXPECT_FALSE(again->IsPicturePending()) << "the picture of the same blueprint is kept";
}

} // namespace
} // namespace palomir
