/*
 * Tests two ways of managing component lifetime: a singleton that outlives scene loads and turns
 * away later copies, and a pool that hands out copies built from a template. Counters in the test
 * components show how many copies were made or awakened. Destruction takes effect as frames are
 * stepped, so the tests step before they look at what is left.
 */
#include "foundation/lifetime/Singleton.h"
#include "foundation/lifetime/Pool.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Manager : public Singleton<Manager> {
public:
    static inline int awakened = 0;
    static inline int started = 0;

protected:
    void OnAwake() override { ++awakened; }
    void OnStart() override { ++started; }
};

class Singletons : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The counters are static and would carry over from the previous test.
        Manager::awakened = 0;
        Manager::started = 0;
    }
};

TEST_F(Singletons, ALaterCopyDestroysItselfAndTheFirstStays)
{
    SceneManager::Register("With manager", [] {
        SceneObject::Create("manager", {}, [](SceneObject& o) { o.AddComponent<Manager>(); });
    });
    SceneManager::Load("With manager");
    StepFrames(1);
    const Ref<Manager> first = Manager::Instance();
    ASSERT_TRUE(first);
    // The scene builder runs again while the first manager is alive. Its copy must go without
    // reaching OnAwake or OnStart, so both counters stay at 1.
    SceneManager::Load("With manager");
    StepFrames(2);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::awakened, 1);
    EXPECT_EQ(Manager::started, 1);
    int managers = 0;
    for (SceneObject* root : SceneManager::Roots()) {
        managers += root->GetComponent<Manager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

TEST_F(Singletons, TheNextCopyTakesOverOnceTheInstanceIsGone)
{
    auto first =
        SceneObject::Create("first", {}, [](SceneObject& o) { o.AddComponent<Manager>(); });
    first->Destroy();
    StepFrames(1);
    EXPECT_FALSE(Manager::Instance());
    SceneObject::Create("second", {}, [](SceneObject& o) { o.AddComponent<Manager>(); });
    // No frame is stepped here: the new copy is already the instance when Create returns. The
    // count of 2 below covers both managers.
    EXPECT_TRUE(Manager::Instance());
    EXPECT_EQ(Manager::awakened, 2);
}

class Bubble : public PoolableObject<Bubble> {
public:
    int serial = 0;
};

class Pools : public EngineFixture {
protected:
    SceneObject::Template BubbleTemplate()
    {
        // Numbers the copies in the order they are built, so a serial identifies a copy and made
        // counts how often the template ran.
        return [this](SceneObject& o) { o.AddComponent<Bubble>().serial = ++made; };
    }
    int made = 0;
};

TEST_F(Pools, AutoReturnCyclesThroughItsCopies)
{
    Pool<Bubble> pool;
    pool.Init(BubbleTemplate(), 3, 3, true, true);
    std::vector<int> serials;
    for (int i = 0; i < 4; ++i) {
        Bubble* b = pool.Get();
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->Owner().ActiveSelf());
        serials.push_back(b->serial);
    }
    // The fourth Get hands out copy 1 again although nobody returned it: with auto return, a copy
    // rejoins the queue as it is handed out, so callers may lose it to a later Get.
    EXPECT_EQ(serials, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(made, 3);

    Bubble* b = pool.Get();
    // The copy is queued already, so returning it neither deactivates it nor queues it twice.
    b->ReturnToPool();
    EXPECT_TRUE(b->Owner().ActiveSelf());
    EXPECT_EQ(pool.QueuedCount(), 3);
}

TEST_F(Pools, AnEmptyAutoReturnPoolMakesOneCopyAndReusesIt)
{
    Pool<Bubble> pool;
    pool.Init(BubbleTemplate(), 0, 5, true, true);
    // Nothing was built in advance, so the first Get makes a copy and queues it, and the second
    // finds that one.
    EXPECT_EQ(pool.Get()->serial, 1);
    EXPECT_EQ(pool.Get()->serial, 1);
    EXPECT_EQ(made, 1);
}

TEST_F(Pools, WithoutAutoReturnACopyIsOutUntilReturned)
{
    Pool<Bubble> pool;
    pool.Init(BubbleTemplate(), 1, 1, false, true);
    Bubble* first = pool.Get();
    EXPECT_EQ(first->serial, 1);
    // Copy 1 is still out, so a second is built. Returning copy 1 deactivates it and makes it the
    // next to be handed out.
    EXPECT_EQ(pool.Get()->serial, 2);
    first->ReturnToPool();
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(pool.Get()->serial, 1);

    Pool<Bubble> fixed;
    // With the last argument false an empty pool does not build a copy, so Get returns null and
    // callers must check for it.
    fixed.Init(BubbleTemplate(), 0, 1, false, false);
    EXPECT_EQ(fixed.Get(), nullptr);
}

TEST_F(Pools, ForgetCopiesThatOthersDestroyed)
{
    Pool<Bubble> pool;
    pool.Init(BubbleTemplate(), 2, 2, true, true);
    // Copy 1 is destroyed while it still has a place in the queue. The pool has to skip it, which
    // leaves copy 2 for both calls.
    pool.Get()->Owner().Destroy();
    StepFrames(1);
    EXPECT_EQ(pool.Get()->serial, 2);
    EXPECT_EQ(pool.Get()->serial, 2);
}

} // namespace
} // namespace palomir
