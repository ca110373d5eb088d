/*
 * Asks WorldCaches::IsUnmerged about paths in a temporary cache folder and checks that it answers
 * true just for those with edits not yet merged. Block snapshots are written for real, while for
 * creature caches the mark set through CreatureDataCentral is enough.
 */
#include "storage/world/WorldCaches.h"

#include "platform/Prefs.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace palomir {

TEST(WorldCacheCleanUp, SparesCachesWhileTheyHoldWhatTheServerLacks)
{
    TempFolder folder;
    const std::string cache = folder.String() + "/";
    NeoSnapshot edits(128 * 256);
    edits.OnBlockChanged(0, 1, 5);
    edits.SaveLocal(cache + "12.ss");
    edits.SaveLocal(cache + "12_outdate.ss");
    // A snapshot without edits: the file exists, yet it holds nothing to keep.
    NeoSnapshot(128 * 256).SaveLocal(cache + "13.ss");
    Prefs::DeleteAll();
    CreatureDataCentral::MarkUnsent(12);

    EXPECT_TRUE(WorldCaches::IsUnmerged(cache + "12.ss"));
    EXPECT_FALSE(WorldCaches::IsUnmerged(cache + "12_outdate.ss"));
    EXPECT_FALSE(WorldCaches::IsUnmerged(cache + "13.ss"));
    EXPECT_TRUE(WorldCaches::IsUnmerged(CreatureDataCentral::CachePath(cache, 12)));
    EXPECT_FALSE(WorldCaches::IsUnmerged(CreatureDataCentral::CachePath(cache, 13)));
    EXPECT_FALSE(WorldCaches::IsUnmerged(cache + "notes.txt"));

    // Clearing takes the mark's present value; afterwards the same path reports false.
    CreatureDataCentral::ClearUnsent(12, CreatureDataCentral::UnsentMark(12));
    EXPECT_FALSE(WorldCaches::IsUnmerged(CreatureDataCentral::CachePath(cache, 12)));
    Prefs::DeleteAll();
}

} // namespace palomir
