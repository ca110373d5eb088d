/*
 * Drives the texture cache against a scripted picture server and checks when a picture is
 * downloaded, shared, refused or evicted. A test passes a holder component, an address and a
 * callback to RequestTexture, pumps until no HTTP request is pending, then compares what the
 * callbacks got with the server's request log. The size of that log is the evidence for caching: a
 * repeated address that adds no request was answered from memory.
 */
#include "online/textures/TextureRequester.h"

#include "platform/Http.h"
#include "platform/Render.h"
#include "tests/online/PictureServerFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Holder : public Component {};

/// Pictures from a scripted server; each test makes its own holders.
class TextureCache : public PictureServerFixture {
protected:
    Holder& NewHolder() { return SceneObject::Create("holder")->AddComponent<Holder>(); }
    int Downloads() { return static_cast<int>(pictures.Requests().size()); }
    // Callers assert the result, so a test stops here while requests are still pending instead of
    // judging half-finished downloads.
    bool Settle()
    {
        return Pump([] { return Http::Pending() == 0; });
    }
};

TEST_F(TextureCache, OneDownloadServesEveryHolderOfAnAddress)
{
    // Counters rather than flags: a callback that ran twice would leave 2, and one given no
    // texture would leave 0.
    int first = 0;
    int second = 0;
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/a.png"),
                                     [&](std::shared_ptr<Texture> t) { first += t != nullptr; });
    // Nothing is pumped between the two requests, so the second must join the first one's
    // download.
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/a.png"),
                                     [&](std::shared_ptr<Texture> t) { second += t != nullptr; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Downloads(), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A picture already there is handed over before the call returns.
    std::shared_ptr<Texture> at;
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/a.png"),
                                     [&](std::shared_ptr<Texture> t) { at = t; });
    ASSERT_TRUE(at);
    EXPECT_EQ(at->Width(), 4);
}

TEST_F(TextureCache, AFailedDownloadAnswersWithNoPictureAndIsNotTriedAgain)
{
    pictures.SetOther(404, "gone");
    int waiting = 0;
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/b.png"),
                                     [&](std::shared_ptr<Texture> t) { waiting += !t; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(waiting, 1);
    int later = 0;
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/b.png"),
                                     [&](std::shared_ptr<Texture> t) { later += !t; });
    // Checked before any pumping, so the remembered failure has to be answered inside the call.
    EXPECT_EQ(later, 1);
    // Settling again gives a second download the chance to show up in the log before it is
    // counted.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Downloads(), 1);
}

TEST_F(TextureCache, APictureWhoseHoldersAreGoneCallsNobody)
{
    Holder& holder = NewHolder();
    bool called = false;
    // Stalling holds the reply back until the holder has gone; otherwise the callback could run
    // first.
    Http::SetStalled(true);
    TextureRequester::RequestTexture(holder, pictures.Url("/c.png"),
                                     [&](std::shared_ptr<Texture>) { called = true; });
    holder.Owner().Destroy();
    StepFrames(1);
    Http::SetStalled(false);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
}

TEST_F(TextureCache, OnlyOldEntriesWithoutLiveHoldersAreEvicted)
{
    Holder& kept = NewHolder();
    Holder& dropped = NewHolder();
    TextureRequester::RequestTexture(kept, pictures.Url("/kept.png"), {});
    TextureRequester::RequestTexture(dropped, pictures.Url("/dropped.png"), {});
    // Starts at 2 because kept and dropped, the two oldest entries, already take two places; the
    // loop fills the cache to exactly CACHE_SIZE.
    for (size_t i = 2; i < TextureRequester::CACHE_SIZE; ++i) {
        TextureRequester::RequestTexture(NewHolder(), pictures.Url("/" + std::to_string(i)), {});
    }
    ASSERT_TRUE(Settle());
    dropped.Owner().Destroy();
    StepFrames(1);
    // The 16th entry goes past the newest 15: the held oldest stays, the unheld second goes.
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/16.png"), {});
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/17.png"), {});
    // CACHE_SIZE entries plus two new ones, less the one evicted, so live holders can keep the
    // count above CACHE_SIZE.
    EXPECT_EQ(TextureRequester::CachedCount(), TextureRequester::CACHE_SIZE + 1);
    ASSERT_TRUE(Settle());
    // Read after settling, so the requests for the two extra pictures are already in the baseline.
    const int before = Downloads();
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/kept.png"), {});
    EXPECT_EQ(Downloads(), before); // still cached
    TextureRequester::RequestTexture(NewHolder(), pictures.Url("/dropped.png"), {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Downloads(), before + 1); // evicted, so fetched again
}

} // namespace
} // namespace palomir
