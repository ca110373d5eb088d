/*
 * Checks how long ad texts are cut and how NativeStream cells share one static cache of ads. A
 * cell asks through RequestAd, the ad loads over the next frames, and later requests can be served
 * from the cache. The second cache test lets ads outlive their lifetime and looks at what one
 * sweep renews or drops.
 */
#include "online/ads/NativeStream.h"

#include "platform/Ads.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FillingNativeAds.h"

#include <gtest/gtest.h>

#include <optional>

namespace palomir {
namespace {

TEST(NativeStreamText, LongTextsAreCutAtTheirLimit)
{
    // The limit counts the kept characters without the dots: 17 are kept and three dots follow. A
    // text of exactly 17 characters stays whole.
    EXPECT_EQ(NativeStream::Shorten("Build castles today!", 17), "Build castles tod...");
    EXPECT_EQ(NativeStream::Shorten("Build castles tod", 17), "Build castles tod");
}

/// Cells that ask the shared cache directly; native ads fill.
class InListAds : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The optional delays construction until the engine is set up, and TearDown empties it
        // before the engine goes.
        ads.emplace();
    }
    void TearDown() override
    {
        ads.reset();
        EngineFixture::TearDown();
    }
    NativeStream& Cell() { return SceneObject::Create("cell")->AddComponent<NativeStream>(); }

    std::optional<FillingNativeAds> ads;
};

TEST_F(InListAds, SixCachedAdsAreSharedInsteadOfLoadingMore)
{
    for (int i = 0; i < 6; ++i) {
        NativeStream::RequestAd(Cell());
        StepFrames(2);
    }
    EXPECT_EQ(NativeStream::CachedCount(), 6u);
    EXPECT_EQ(NativeAds::LiveCount(), 6);
    // The seventh cell gets an id straight from the cache; the live count after two more frames
    // shows that no load was started for it.
    EXPECT_NE(NativeStream::RequestAd(Cell()), 0); // one of them, at once
    StepFrames(2);
    EXPECT_EQ(NativeAds::LiveCount(), 6);
}

TEST_F(InListAds, TheSweepRenewsShownAdsAndDropsOneUnshownAdATime)
{
    NativeStream& shown = Cell();
    NativeStream::RequestAd(shown);
    StepFrames(2);
    for (int i = 0; i < 2; ++i) {
        NativeStream& gone = Cell();
        NativeStream::RequestAd(gone);
        StepFrames(2);
        // The cell goes but its ad stays cached, so two of the three ads have no cell showing
        // them.
        gone.Owner().Destroy();
        StepFrames(1);
    }
    ASSERT_EQ(NativeStream::CachedCount(), 3u);
    // The cell already has an ad, so this returns its id, which is compared after the sweep.
    const NativeAds::AdId first = NativeStream::RequestAd(shown);
    AdvanceSeconds(NativeStream::AD_LIFETIME_SECONDS + 1.0);
    // By now the three ads are past their lifetime. The shown one waits for its replacement and
    // one unshown ad is dropped, so 3 - 1 = 2 remain.
    NativeStream::RemoveOutdateAd();
    EXPECT_EQ(NativeStream::CachedCount(), 2u); // the second went, the third waits
    StepFrames(4);
    EXPECT_NE(NativeStream::RequestAd(shown), first); // the shown cell moved on to a fresh ad
    EXPECT_FALSE(NativeAds::Exists(first));
}

} // namespace
} // namespace palomir
