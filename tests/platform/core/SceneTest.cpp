/*
 * Checks the life cycle of scene objects and components, scene changes, transforms and events.
 * Recorder components write their life-cycle calls into one shared journal, which the Scenes
 * fixture points at its own log, so tests can compare whole sequences. Objects get their
 * components in a builder callback, StepFrames moves them on, and destruction takes effect only
 * when a frame is stepped. Tests therefore hold Refs, which empty themselves, across those steps.
 */
#include "platform/Scene.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

// Must point at a live vector whenever a Recorder can be called, since Note uses it without a
// test. Only the Scenes fixture sets it.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    // Stays at -1 until OnCreate runs, which sets that case apart from a copied default value of
    // 0.
    int valueAtCreate = -1;
    int value = 0;
    bool hideOnCreate = false;

protected:
    void Note(const char* what) { journal->push_back(name + "." + what); }
    void OnCreate() override
    {
        // Keeps what value was at this moment, to show whether the builder's fields were set
        // before creation.
        valueAtCreate = value;
        Note("create");
        if (hideOnCreate) {
            // Switches the owner off in the middle of its creation, before it has been enabled.
            Owner().SetActive(false);
        }
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Scenes : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        journal = &log;
    }
    void TearDown() override
    {
        // The base goes first, while the journal is still set, because components that end there
        // still write notes.
        EngineFixture::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(Scenes, CreationRunsAfterTheBuilderHasSetFieldsAndInsideTheCall)
{
    Recorder* recorder = nullptr;
    SceneObject::Create("a", {}, [&](SceneObject& o) {
        recorder = &o.AddComponent<Recorder>("a");
        recorder->value = 7;
        // The component exists inside the builder, yet none of its life-cycle calls has run.
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(recorder->valueAtCreate, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable"}));
    // Create and enable happen inside the Create call, but start waits for the first frame and
    // comes just before the first frame call.
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.frame"}));
}

TEST_F(Scenes, AnObjectThatHidesItselfOnCreationIsCreatedButNotEnabled)
{
    auto object = SceneObject::Create(
        "a", {}, [&](SceneObject& o) { o.AddComponent<Recorder>("a").hideOnCreate = true; });
    // The log holds no disable either, as the object was never enabled, and start is held back
    // too.
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create"}));
    // Enabling happens inside this call, without waiting for a frame.
    object->SetActive(true);
    EXPECT_EQ(log.back(), "a.enable");
}

TEST_F(Scenes, DestructionWaitsForTheEndOfTheFrameAndEmptiesRefs)
{
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = SceneObject::Create(
        "child", parent, [](SceneObject& o) { o.AddComponent<Recorder>("child"); });
    Ref<Recorder> recorder = child->GetComponent<Recorder>();
    parent->Destroy();
    parent->Destroy(); // twice is harmless
    // The refs stay filled until the frame has been stepped, even after Destroy.
    EXPECT_TRUE(child);
    StepFrames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    // Access through an emptied Ref throws instead of reaching a dead component.
    EXPECT_THROW(recorder->value = 1, EmptyRefError);
    // Only the parent was destroyed by name; the child goes with it and still gets its destroy
    // call.
    EXPECT_EQ(log.back(), "child.destroy");
}

TEST_F(Scenes, ASceneChangeKeepsOnlyPersistentRoots)
{
    Ref<SceneObject> kept;
    Ref<SceneObject> dropped;
    SceneManager::Register("First", [&] {
        kept = SceneObject::Create("kept");
        kept->KeepAcrossScenes();
        dropped = SceneObject::Create("dropped", {},
                                      [](SceneObject& o) { o.AddComponent<Recorder>("dropped"); });
    });
    bool secondBuiltAfterOldGone = false;
    // Reads the ref while the second scene is being built, so the flag turns true only if the old
    // object is gone by then.
    SceneManager::Register("Second", [&] { secondBuiltAfterOldGone = !dropped; });
    SceneManager::Load("First");
    StepFrames(1);
    SceneManager::Load("Second");
    StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(secondBuiltAfterOldGone);
    EXPECT_EQ(SceneManager::Current(), "Second");
    EXPECT_EQ(log,
              (std::vector<std::string>{"dropped.create", "dropped.enable", "dropped.start",
                                        "dropped.frame", "dropped.disable", "dropped.destroy"}));
}

TEST_F(Scenes, EulerAnglesApplyZThenXThenYAndReadBackInRange)
{
    auto object = SceneObject::Create("a");
    Transform& t = object->GetTransform();
    // A yaw of 90 degrees turns the forward direction from (0, 0, 1) to (1, 0, 0).
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-5f); // positive yaw turns z toward x
    t.SetEulerAngles({30, 0, 0});
    EXPECT_LT(t.Forward().y, 0.0f); // positive pitch looks down
    // Angles read back as positive values: -30 returns as 330, while 270 and 45 return unchanged.
    t.SetEulerAngles({-30, 270, 45});
    const glm::vec3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 330.0f, 1e-3f);
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
    EXPECT_NEAR(e.z, 45.0f, 1e-3f);
}

TEST_F(Scenes, ChildrenFollowTheirParentsTransform)
{
    auto parent = SceneObject::Create("parent");
    auto child = SceneObject::Create("child", parent);
    // With the parent's yaw of 90 degrees this local z offset points along world x, so the child
    // ends at 4800 + 1 = 4801 in x and stays at 4800 in z.
    child->GetTransform().SetLocalPosition({0, 0, 1});
    parent->GetTransform().SetPosition({4800, 10, 4800});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    const glm::vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 4801.0f, 1e-3f);
    EXPECT_NEAR(p.z, 4800.0f, 1e-3f);
    // An empty parent makes the child a root, and with true as second argument it keeps its place
    // in the world instead of falling back to its local offset.
    child->SetParent({}, true);
    EXPECT_NEAR(child->GetTransform().Position().x, 4801.0f, 1e-3f);
}

TEST(Events, ListenersRunInOrderAndMayComeAndGoDuringARaise)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and so sees the value
    // assigned further down.
    Subscription second;
    event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Unsubscribe(second);
        event.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    // A listener removed during a raise is skipped in that same raise, and one added during it
    // waits for the next, so only "first1" is recorded.
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    // Now the listener added in the first raise runs, after the older one.
    event.Raise(2);
    EXPECT_EQ(calls.front(), "first2");
    EXPECT_EQ(calls[1], "late");
}

TEST_F(Scenes, AListenerBoundToAnOwnerEndsWithIt)
{
    Event<> event;
    int calls = 0;
    auto object = SceneObject::Create("owner");
    auto& owner = object->AddComponent<Recorder>("owner");
    // Passing an owner ties the listener to that component's life. Once the owner is destroyed the
    // second raise calls nothing, and the listener is no longer counted.
    event.Subscribe(owner, [&] { ++calls; });
    event.Raise();
    object->Destroy();
    StepFrames(1);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

} // namespace
} // namespace palomir
