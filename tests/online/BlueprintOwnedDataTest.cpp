/*
 * Checks that a bought blueprint survives a lost upload, and how lists from several sources are
 * combined on loading. Calling ResetData between buying and loading plays the part of a restart:
 * the list in memory goes, and Load has to rebuild it from what was stored. Uploads and loads
 * finish over several frames, so a test settles before it reads the list.
 */
#include "online/player/BlueprintOwnedData.h"

#include "foundation/files/DataManager.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "tests/online/OnlineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class OwnedBlueprints : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        DataFolder::SetPath(folder.String());
        BlueprintOwnedData::ResetData();
    }
    void TearDown() override
    {
        BlueprintOwnedData::ResetData();
        OnlineFixture::TearDown();
    }
    bool Settle()
    {
        // True once no exchange is pending, whatever its result, so a refused upload settles just
        // as an answered one does.
        return Pump([] { return Http::Pending() == 0; });
    }
    using List = std::vector<std::string>;
};

TEST_F(OwnedBlueprints, ThePurchaseIsKeptOnTheDeviceWhenItsUploadIsLost)
{
    UseApiBase("http://127.0.0.1:9/api/v"); // nobody answers
    BlueprintOwnedData::BuyBlueprint(*root, "castle");
    BlueprintOwnedData::BuyBlueprint(*root, "castle"); // bought again: listed again
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BlueprintOwnedData::BlueprintList(), (List{"castle", "castle"}));
    EXPECT_EQ(Prefs::GetString("boughtBlueprint"), "castle,castle");
    // The next start reads the device copy.
    BlueprintOwnedData::ResetData();
    BlueprintOwnedData::Load(*root);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(BlueprintOwnedData::IsBlueprintBought("castle"));
}

TEST_F(OwnedBlueprints, TheServersListIsMergedAfterTheDevicesInOrder)
{
    BlueprintOwnedData::BuyBlueprint(*root, "bridge");
    BlueprintOwnedData::BuyBlueprint(*root, "tower");
    ASSERT_TRUE(Settle());
    BlueprintOwnedData::ResetData();
    // The saved file disagrees with the purchases on purpose. Its order arch, bridge is kept,
    // tower is added behind as the entry it lacks, and bridge, known to both sides, is listed
    // once.
    DataManager::Save("u.own", "", List{"arch", "bridge"});
    BlueprintOwnedData::Load(*root);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BlueprintOwnedData::BlueprintList(), (List{"arch", "bridge", "tower"}));
}

} // namespace
} // namespace palomir
