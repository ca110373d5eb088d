/*
 * Opens the built-in picker, switches to another tab, then hides and reopens it to check that the
 * first tab is lit again.
 */
#include "blueprints/picker/BlueprintPickerBuiltinView.h"

#include <gtest/gtest.h>

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class BlueprintPickerBuiltinViewTest : public EngineFixture {};

TEST_F(BlueprintPickerBuiltinViewTest, ReopenedAfterAnotherListItShowsTheCatalogueTabLit)
{
    Ref<BlueprintPickerBuiltinView> picker = BlueprintPickerBuiltinView::Build();
    ASSERT_EQ(picker->modeTabs.size(), 3u);
    picker->Show();
    StepFrames(1);
    picker->modeTabs[2]->SetIsOn(true); // the player picks "Shared"
    StepFrames(1);
    // Makes sure the switch really happened; otherwise the checks after reopening would pass
    // without any reset.
    ASSERT_FALSE(picker->modeTabs[0]->IsOn());
    picker->Hide();
    StepFrames(1);

    picker->Show();
    StepFrames(1);
    EXPECT_TRUE(picker->modeTabs[0]->IsOn()) << "the catalogue list is open";
    EXPECT_FALSE(picker->modeTabs[2]->IsOn());
}

} // namespace
} // namespace palomir
