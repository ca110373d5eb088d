/*
 * Checks that a bound developer key runs its action once per press, and only with the developer
 * setting on. Bindings and settings are static, so the fixture clears both.
 */
#include "foundation/settings/DeveloperTools.h"

#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "platform/Input.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class DeveloperKeys : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        DeveloperTools::Clear();
        SceneObject::Create("root", {}, [](SceneObject& o) { o.AddComponent<GlobalData>(); });
        DeveloperTools::BindKey(Key::F6, "fly anywhere", [this] { ++runs; });
    }
    void TearDown() override
    {
        // The bound action captures this, so it has to be gone before the fixture is.
        DeveloperTools::Clear();
        Settings::Clear();
        EngineFixture::TearDown();
    }
    // Steps a frame while the key is down, so the press is seen before the release, then two more
    // in which a held or repeated action would show.
    void Press(Key key)
    {
        Input::Inject(InputEvent::KeyDown(key));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(2);
    }
    int runs = 0;
};

TEST_F(DeveloperKeys, DoNothingWithoutTheSwitch)
{
    Press(Key::F6);
    EXPECT_EQ(runs, 0);
}

TEST_F(DeveloperKeys, RunOncePerPressWithTheSwitch)
{
    Settings::SetDeveloper(true);
    Press(Key::F6);
    Press(Key::F6);
    Press(Key::F7);
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace palomir
