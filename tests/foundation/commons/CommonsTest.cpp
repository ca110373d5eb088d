/*
 * Exercises delayed and repeated callbacks that run as routines on a component, then the
 * connectivity check, and then small helpers for lists, text, pictures and colours. The fixture
 * supplies an active owner and a shared counter, and the tests move the clock by hand and compare
 * how often a callback ran. A routine lives no longer than its owner stays active. The
 * connectivity tests swap the probe sender for a local one or go through Http, offline and against
 * a running game server.
 */
#include "foundation/commons/Commons.h"

#include "foundation/settings/Settings.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

#include <stdexcept>

namespace palomir {
namespace {

// Adds nothing to Component: routines need a component to run on, and this is the plainest one.
class Owner : public Component {};

class TimerRoutines : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        object = SceneObject::Create("owner");
        owner = &object->AddComponent<Owner>();
    }
    void TearDown() override
    {
        // The sender and the settings are static, and some senders hold references to a test's
        // local variables, so they must be gone before the next test runs.
        Commons::SetProbeSender({});
        Settings::Clear();
        EngineFixture::TearDown();
    }

    Ref<SceneObject> object;
    Owner* owner = nullptr;
    int calls = 0;
    Commons::Callback Count()
    {
        return [this] { ++calls; };
    }
};

TEST_F(TimerRoutines, ScaledTimeoutWaitsForGameTimeAndRealTimeoutDoesNot)
{
    int real = 0;
    // At scale 0 game time stands still while real time moves on, so after three seconds just the
    // unscaled timer has fired.
    Clock::SetTimeScale(0.0f);
    Commons::SetTimeout(*owner, Count(), 2.0f);
    Commons::SetTimeoutUnscaledTime(*owner, [&] { ++real; }, 2.0f);
    AdvanceSeconds(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(real, 1);
    Clock::SetTimeScale(1.0f);
    AdvanceSeconds(2.1);
    EXPECT_EQ(calls, 1);
    // A timeout is spent after one call, however long the owner lives on.
    AdvanceSeconds(5.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerRoutines, IntervalCallFirstCallsInsideTheStartingCallAndIntervalWaits)
{
    int first = 0;
    Commons::SetIntervalCallFirst(*owner, [&] { ++first; }, 1.0f);
    Commons::SetInterval(*owner, Count(), 1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(calls, 0);
    AdvanceSeconds(0.9);
    EXPECT_EQ(calls, 0);
    // 3.1 seconds have passed in all, which holds the calls due at 1, 2 and 3. The call-first
    // variant has those three plus the one made inside the starting call, hence 4.
    AdvanceSeconds(2.2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(first, 4);
}

TEST_F(TimerRoutines, ZeroIntervalCallsOnceAFrame)
{
    Commons::SetInterval(*owner, Count(), 0.0f);
    StepFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(TimerRoutines, RandomIntervalDrawsEachWaitWithinTheDeviation)
{
    std::vector<double> times;
    Commons::SetRandomInterval(*owner, [&] { times.push_back(Clock::GameTime()); }, 10.0f, 3.0f);
    AdvanceSeconds(130.0);
    // No wait should exceed 13 seconds, so about ten fit into 130 even at the longest draws.
    ASSERT_GE(times.size(), 10u);
    double previous = 0.0;
    std::vector<double> gaps;
    for (double t : times) {
        gaps.push_back(t - previous);
        previous = t;
    }
    for (double gap : gaps) {
        EXPECT_GE(gap, 7.0 - 1e-6);
        // A call can happen only on a frame, so the upper bound allows two frames of 1/60 second.
        // The lower bound needs no such slack, as waiting for a frame only lengthens a gap.
        EXPECT_LE(gap, 13.0 + 2.0 / 60.0);
    }
    // Equal gaps would mean that one random wait was drawn at the start and used again.
    EXPECT_NE(*std::min_element(gaps.begin(), gaps.end()),
              *std::max_element(gaps.begin(), gaps.end()));
}

TEST_F(TimerRoutines, AThrowingCallbackEndsAnIntervalButNotASafeOne)
{
    int safe = 0;
    Commons::SetInterval(
        *owner,
        [&] {
            ++calls;
            throw std::runtime_error("boom");
        },
        1.0f);
    Commons::SetIntervalSafely(
        *owner,
        [&] {
            ++safe;
            throw std::runtime_error("boom");
        },
        1.0f);
    AdvanceSeconds(3.5);
    // The plain interval ends with its first exception, while the other one carries on at 1, 2 and
    // 3 seconds. Each throw is logged, so 1 + 3 = 4 errors are expected.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(safe, 3);
    ExpectErrors(4);
}

TEST_F(TimerRoutines, FrameWaitsCountFrameEnds)
{
    struct Case {
        int frames;
        int callsAtOnce;
        int framesUntilCalled;
    };
    // Zero or fewer frames means a call inside WaitSomeFrames itself, before any frame runs. A
    // count of 3 calls at the third frame, not the fourth.
    for (const Case c : {Case{-1, 1, 0}, Case{0, 1, 0}, Case{1, 0, 1}, Case{3, 0, 3}}) {
        calls = 0;
        Commons::WaitSomeFrames(*owner, c.frames, Count());
        EXPECT_EQ(calls, c.callsAtOnce) << c.frames;
        int frames = 0;
        // The limit of ten keeps a callback that is not made from hanging the test.
        while (calls == 0 && frames < 10) {
            StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilCalled) << c.frames;
    }
    calls = 0;
    Commons::WaitNextFrame(*owner, Count());
    EXPECT_EQ(calls, 0);
    StepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerRoutines, WaitUntilTestsOnceAFrameAndCallsOnce)
{
    int tests = 0;
    bool ready = false;
    Commons::WaitUntil(
        *owner,
        [&] {
            ++tests;
            return ready;
        },
        Count());
    // The starting call does not test the predicate, so even one that already holds waits for the
    // next frame.
    EXPECT_EQ(tests, 0);
    StepFrames(3);
    EXPECT_EQ(tests, 3);
    ready = true;
    StepFrames(3);
    // The fourth test succeeds and ends the routine, so the other two frames test nothing.
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerRoutines, WaitUntilWithTimeoutCallsOnlyBeforeTheDeadline)
{
    bool ready = true;
    // Unlike WaitUntil, this variant tests the predicate inside the starting call.
    Commons::WaitUntilWithTimeout(*owner, [&] { return ready; }, Count(), 1.0f);
    EXPECT_EQ(calls, 1) << "a predicate that holds calls at once";

    ready = false;
    Commons::WaitUntilWithTimeout(*owner, [&] { return ready; }, Count(), 0.0f);
    StepFrames(2);
    EXPECT_EQ(calls, 1) << "no time to wait";

    Commons::WaitUntilWithTimeout(*owner, [&] { return ready; }, Count(), 1.0f);
    AdvanceSeconds(1.5);
    // The predicate now holds, but half a second past the deadline: the wait has ended and must
    // not come back.
    ready = true;
    StepFrames(2);
    EXPECT_EQ(calls, 1) << "timed out";

    ready = false;
    Commons::WaitUntilWithTimeout(*owner, [&] { return ready; }, Count(), 1.0f);
    AdvanceSeconds(0.5);
    ready = true;
    StepFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerRoutines, EndWithTheOwnersDeactivationAndAreRefusedOnAnInactiveOwner)
{
    Commons::SetTimeout(*owner, Count(), 0.0f);
    // Even a timeout of zero waits for a frame, so switching the owner off first ends it.
    // Switching it on again does not revive the routine.
    object->SetActive(false);
    StepFrames(2);
    object->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(calls, 0);

    object->SetActive(false);
    // The refusal covers the immediate first call too, and the returned handle is empty.
    EXPECT_FALSE(Commons::SetIntervalCallFirst(*owner, Count(), 1.0f));
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerRoutines, AStoppedRoutineCallsNothingMore)
{
    auto handle = Commons::SetInterval(*owner, Count(), 0.0f);
    StepFrames(2);
    owner->StopRoutine(handle);
    StepFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerRoutines, LateFixedUpdateFollowsEveryPhysicsStep)
{
    Commons::LateFixedUpdate(*owner, Count());
    AdvanceSeconds(1.0);
    // One second holds 1 / 0.02 = 50 physics steps, with one more or less depending on where the
    // second begins.
    EXPECT_NEAR(calls, 50, 1); // 0.02 s steps
}

TEST_F(TimerRoutines, ConnectivityTriesThreeRoundsOfBothProbes)
{
    Settings::SetString("connectivity_probe_primary", "http://a/");
    Settings::SetString("connectivity_probe_secondary", "http://b/");
    std::vector<std::pair<std::string, double>> sent;
    std::vector<std::function<void(bool)>> pending;
    Commons::SetProbeSender([&](const std::string& url, std::function<void(bool)> done) {
        sent.emplace_back(url, Clock::RealTime());
        pending.push_back(std::move(done));
    });
    std::vector<bool> results;
    Commons::CheckInternetConnection(*owner, [&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 20 && results.empty(); ++i) {
        // Takes the waiting answers out before calling them: a failed answer may send the next
        // probe and so add to `pending` while the loop runs.
        for (auto& done : std::exchange(pending, {})) {
            done(false);
        }
        AdvanceSeconds(0.1);
    }
    ASSERT_EQ(results, std::vector<bool>{false});
    // Three rounds of two probes, the primary first in each. The single false is reported after
    // the last one fails, not once a round.
    ASSERT_EQ(sent.size(), 6u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].first, i % 2 == 0 ? "http://a/" : "http://b/");
    }
    // A failed probe is followed by a pause of at least 0.2 seconds; the tiny allowance is for
    // rounding.
    EXPECT_GE(sent[1].second - sent[0].second, 0.2 - 1e-9);
}

TEST_F(TimerRoutines, ConnectivityReportsTrueAtTheFirstSuccess)
{
    int probes = 0;
    Commons::SetProbeSender([&](const std::string&, const std::function<void(bool)>& done) {
        ++probes;
        // Answers inside the send call, so the check must cope with a reply that arrives before
        // the sender returns. The second success ends the round without further probes.
        done(probes == 2);
    });
    std::vector<bool> results;
    Commons::CheckInternetConnection(*owner, [&](bool ok) { results.push_back(ok); });
    AdvanceSeconds(1.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(probes, 2);
}

TEST_F(TimerRoutines, ListenersAddedOnceRunOnceAndChildrenAllGo)
{
    Event<int> event;
    int heard = 0;
    Commons::AddListenerOnce(event, *owner, [&](int) { ++heard; });
    // The two lambdas are different objects, so the duplicate is recognised by its owner, not by
    // the callback.
    Commons::AddListenerOnce(event, *owner, [&](int) { ++heard; });
    event.Raise(1);
    EXPECT_EQ(heard, 1);

    for (const char* name : {"a", "b", "c"}) {
        SceneObject::Create(name, object);
    }
    Commons::DestroyAllChildren(object->GetTransform());
    // The children are counted after a frame, which gives their destruction time to take effect.
    // The parent itself must survive.
    StepFrames(1);
    EXPECT_EQ(object->ChildCount(), 0);
    EXPECT_TRUE(object);
}

TEST(CommonsHelpers, FormatAndMoveAsPlayersSeeThem)
{
    EXPECT_EQ(Commons::ToObviousSignNumber(7), "+7");
    EXPECT_EQ(Commons::ToObviousSignNumber(0), "0");
    EXPECT_EQ(Commons::ToObviousSignNumber(-5), "-5");
    // Tab, newline, no-break space and em space all count as white space. The literal is split
    // because a hex escape takes in following hex digits, so the "d" and "e" would otherwise be
    // read as part of it.
    EXPECT_EQ(Commons::RemoveWhiteSpace(" a\tb\nc\xC2\xA0"
                                        "d\xE2\x80\x83"
                                        "e"),
              "abcde");
    // Compares a bit mask with a layer number, and the number wraps at 32: 42 is 32 + 10, so it
    // means bit 10.
    EXPECT_TRUE(Commons::Equal(1u << 10, 42));
    EXPECT_FALSE(Commons::Equal(1u << 10, 11));

    std::vector<char> list{'a', 'b', 'c', 'd'};
    // The target index counts positions before the item is taken out, so moving forward from 1 to
    // 3 leaves 'b' at index 2. Moving back from 3 to 1 needs no such shift.
    Commons::Move(list, 1, 3);
    EXPECT_EQ(list, (std::vector<char>{'a', 'c', 'b', 'd'}));
    list = {'a', 'b', 'c', 'd'};
    Commons::Move(list, 3, 1);
    EXPECT_EQ(list, (std::vector<char>{'a', 'd', 'b', 'c'}));

    // An empty list gives the type's default value instead of failing.
    EXPECT_EQ(Commons::GetRandomItem(std::vector<int>{}), 0);
    // `false` asks for descending order. Equal keys keep their order, so 'a' stays ahead of 'c'.
    const auto ordered = Commons::Order(
        std::vector<std::pair<int, char>>{{2, 'a'}, {1, 'b'}, {2, 'c'}},
        [](const auto& p) { return p.first; }, false);
    EXPECT_EQ(ordered, (std::vector<std::pair<int, char>>{{2, 'a'}, {2, 'c'}, {1, 'b'}}));
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

/// A picture whose red channel names each pixel: 10 * row + column.
Image Numbered(int width, int height)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.At(x, y)[0] = static_cast<uint8_t>(10 * y + x);
            image.At(x, y)[3] = 255;
        }
    }
    return image;
}

TEST(PictureHelpers, TurnAndMirrorSquarePictures)
{
    const Image origin = Numbered(3, 3);
    struct Case {
        bool rotate90, flipX, flipY;
        int pixel; // what lands at row 0, column 2
    };
    // Rows and columns trade places before the flags act: without flags the picture is
    // mirrored about its diagonal.
    for (const Case c :
         {Case{false, false, false, 20}, Case{true, false, false, 0}, Case{false, true, false, 2},
          Case{false, false, true, 2}, Case{true, true, true, 0}}) {
        const Image turned = Commons::Rotate(origin, c.rotate90, c.flipX, c.flipY);
        // With no flags, row 0, column 2 takes the origin's row 2, column 0, which is 20.
        EXPECT_EQ(turned.At(2, 0)[0], c.pixel) << c.rotate90 << c.flipX << c.flipY;
    }
    EXPECT_THROW(Commons::Rotate(Numbered(3, 2), true, false, false), std::invalid_argument);
}

TEST(PictureHelpers, CropAndScaleDown)
{
    const Image origin = Numbered(8, 4);
    // The rectangle is x, y, width, height, and the width of 3.9 is cut to 3. The crop starts at
    // row 1, column 2, pixel 12, and ends at row 2, column 4, pixel 24.
    const Image crop = Commons::ToTexture(origin, {2.0f, 1.0f, 3.9f, 2.0f});
    ASSERT_EQ(crop.width, 3);
    ASSERT_EQ(crop.height, 2);
    EXPECT_EQ(crop.At(0, 0)[0], 12);
    EXPECT_EQ(crop.At(2, 1)[0], 24);

    const Image half = Commons::Downscale(origin, 2);
    ASSERT_EQ(half.width, 4);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(half.At(0, 0)[0], 6) << "the mean of 0, 1, 10 and 11, rounded";
    // A factor of 0 leaves the size as it is instead of dividing by it. DownscaleTo takes the
    // wanted width and keeps the proportions: 8 by 4 becomes 4 by 2.
    EXPECT_EQ(Commons::Downscale(origin, 0).width, 8);
    const Image narrow = Commons::DownscaleTo(origin, 4);
    EXPECT_EQ(narrow.width, 4);
    EXPECT_EQ(narrow.height, 2);
}

TEST(ColourHelpers, OverlayByAlphaAndMultiply)
{
    // The top colour's alpha decides how much of it shows, while the result keeps the lower
    // colour's own alpha of 50.
    EXPECT_EQ(Commons::TopOverlay({100, 100, 100, 50}, {200, 0, 100, 255}),
              glm::u8vec4(200, 0, 100, 50));
    EXPECT_EQ(Commons::TopOverlay({100, 100, 100, 50}, {200, 0, 100, 0}),
              glm::u8vec4(100, 100, 100, 50));
    // Channels multiply as fractions of 255, alpha included: 128 * 128 / 255 is 64.25, stored as
    // 64.
    EXPECT_EQ(Commons::Multiply({255, 128, 10, 255}, {128, 128, 255, 0}),
              glm::u8vec4(128, 64, 10, 0));
}

} // namespace
} // namespace palomir

#include "platform/Http.h"

namespace palomir {
namespace {

TEST_F(TimerRoutines, ConnectivityThroughHttpFailsOffline)
{
    Http::SetOffline(true);
    Settings::SetString("connectivity_probe_primary", "http://127.0.0.1:9/");
    Settings::SetString("connectivity_probe_secondary", "http://127.0.0.1:9/");
    std::vector<bool> results;
    Commons::CheckInternetConnection(*owner, [&](bool ok) { results.push_back(ok); });
    // The number of frames is capped, so a check that reports nothing fails below instead of
    // looping on.
    for (int i = 0; i < 300 && results.empty(); ++i) {
        StepFrames(1);
    }
    // The switch is static and the fixture's TearDown does not reset it, so it is put back here
    // for later tests.
    Http::SetOffline(false);
    EXPECT_EQ(results, std::vector<bool>{false});
}

} // namespace
} // namespace palomir

#include "server/GameServer.h"
#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

TEST_F(TimerRoutines, ConnectivityFindsTheGameServer)
{
    // Declared before the server, so it is destroyed after it and the folder outlasts the server's
    // use of it.
    TempFolder data("probe");
    GameServer server;
    GameServerOptions options;
    options.dataDir = data.String();
    options.deviceKey = std::string(32, 'k');
    options.unixMillis = [] { return Clock::UnixMillis(); };
    ASSERT_TRUE(server.Start(options));
    Settings::SetString("connectivity_probe_primary", server.BaseUrl() + "/probe");
    std::vector<bool> results;
    Commons::CheckInternetConnection(*owner, [&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 600 && results.empty(); ++i) {
        // The server answers in real time, not by the stepped clock, so each turn gives the reply
        // a short while to arrive before a frame handles it.
        Http::WaitForInFlight(0.05);
        StepFrames(1);
    }
    server.Stop();
    EXPECT_EQ(results, std::vector<bool>{true});
}

} // namespace
} // namespace palomir
