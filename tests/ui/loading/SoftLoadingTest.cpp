/*
 * Exercises a small indicator that shows a message while at least one entry is held. Entries are
 * kept in the order they were added and the oldest supplies the visible text, so releasing it
 * brings up the next. Show adds an entry under an owner until Unlock, while Push adds one that
 * ends by itself. The fixture creates the indicator before any entry, because creation discards
 * what was added earlier.
 */
#include "ui/loading/SoftLoading.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class SoftLoadingTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        indicator = SoftLoading::Create();
        StepFrames(1);
    }
    Ref<SoftLoading> indicator;
};

TEST_F(SoftLoadingTest, ShowsTheOldestHoldersMessage)
{
    SoftLoading::Show("Deleting world...", "worldDelete");
    SoftLoading::Show("Fetching worlds...", "fetch");
    StepFrames(1);
    EXPECT_TRUE(SoftLoading::IsLoading());
    EXPECT_EQ(indicator->ShownMessage(), "Deleting world...");
    SoftLoading::Unlock("worldDelete");
    StepFrames(1);
    EXPECT_EQ(indicator->ShownMessage(), "Fetching worlds...");
    SoftLoading::Unlock("fetch");
    // Being idle is reported after the closing fade and not at once, hence the wait.
    AdvanceSeconds(0.5);
    EXPECT_FALSE(SoftLoading::IsLoading());
}

TEST_F(SoftLoadingTest, AHeldOwnerKeepsItsMessageUntilChanged)
{
    SoftLoading::Show("Auto saving...", "autoSafe");
    // The owner already has an entry, so this second Show leaves the text alone. Only
    // ChangeMessage replaces it.
    SoftLoading::Show("Something else", "autoSafe");
    EXPECT_EQ(indicator->ShownMessage(), "Auto saving...");
    indicator->ChangeMessage("Auto saving... 40%", "autoSafe");
    EXPECT_EQ(indicator->ShownMessage(), "Auto saving... 40%");

    SoftLoading::Show("Fetching worlds...", "fetch");
    // The new text is stored although the entry is hidden, and appears once autoSafe is released.
    indicator->ChangeMessage("Fetching more...", "fetch");
    EXPECT_EQ(indicator->ShownMessage(), "Auto saving... 40%") << "only the oldest is shown";
    SoftLoading::Unlock("autoSafe");
    StepFrames(1);
    EXPECT_EQ(indicator->ShownMessage(), "Fetching more...");
    // An owner without an entry is ignored by both calls, so the fetch entry keeps the indicator
    // up.
    indicator->ChangeMessage("ignored", "nobody");
    SoftLoading::Unlock("nobody");
    StepFrames(1);
    EXPECT_TRUE(SoftLoading::IsLoading());
}

TEST_F(SoftLoadingTest, TimedEntryGoesAfterItsFirstTimer)
{
    // A pushed entry uses its message as its owner. The second push at 0.5 s finds that owner held
    // and doesn't extend it, so the entry is gone at 1.1 s and not at 1.5 s.
    SoftLoading::Push("Requesting server...", 1.0f);
    AdvanceSeconds(0.5);
    SoftLoading::Push("Requesting server...", 1.0f);
    EXPECT_TRUE(SoftLoading::IsLockingBy("Requesting server..."));
    AdvanceSeconds(0.6);
    EXPECT_FALSE(SoftLoading::IsLockingBy("Requesting server..."));
    AdvanceSeconds(0.5);
    EXPECT_FALSE(SoftLoading::IsLoading());
}

TEST_F(SoftLoadingTest, EntryAddedWhileClosingReopens)
{
    SoftLoading::Show("Fetching worlds...", "fetch");
    SoftLoading::Unlock("fetch");
    StepFrames(2); // the closing fade has begun
    SoftLoading::Show("Deleting world...", "worldDelete");
    // A second is longer than the fade, so a close that had not been cancelled would have
    // finished.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(SoftLoading::IsLoading());
    EXPECT_EQ(indicator->ShownMessage(), "Deleting world...");
    indicator->ForceUnlockAll();
    AdvanceSeconds(0.5);
    EXPECT_FALSE(SoftLoading::IsLoading());
}

using SoftLoadingCreation = EngineFixture;

TEST_F(SoftLoadingCreation, DropsEntriesAddedBeforeIt)
{
    // Without an indicator the entry is still recorded. Creating one afterwards clears it, so
    // nothing is shown for an owner from before.
    SoftLoading::Show("Early", "early");
    SoftLoading::Create();
    StepFrames(2);
    EXPECT_FALSE(SoftLoading::IsLockingBy("early"));
    EXPECT_FALSE(SoftLoading::IsLoading());
}

TEST_F(SoftLoadingCreation, AnEntryAddedWithoutAnIndicatorIsReleasedByItsUnlock)
{
    SoftLoading::Show("Auto saving...", "autoSafe");
    SoftLoading::Show("Loading...", "other");
    // Release works by owner even though no indicator exists to show either entry.
    SoftLoading::Unlock("autoSafe");
    EXPECT_FALSE(SoftLoading::IsLockingBy("autoSafe"));
    EXPECT_TRUE(SoftLoading::IsLockingBy("other"));
    SoftLoading::Unlock("other");
    EXPECT_FALSE(SoftLoading::IsLockingBy("other"));
}

} // namespace
} // namespace palomir
