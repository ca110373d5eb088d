/*
 * Checks how cameras are followed from frame to frame: a root component announces main camera
 * changes through a static signal, and observers keep a shared list of the cameras they track.
 * Both react as frames are stepped, so each change is followed by StepFrames before its effect is
 * checked.
 */
#include "foundation/hub/CameraObserver.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"

#include "platform/Render.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class Cameras : public EngineFixture {
protected:
    Camera& MakeCamera(const char* name)
    {
        Camera* camera = nullptr;
        // The callback has to run before Create returns, as the pointer it fills is dereferenced
        // on the next line.
        SceneObject::Create(name, {}, [&](SceneObject& o) { camera = &o.AddComponent<Camera>(); });
        return *camera;
    }
};

TEST_F(Cameras, TheRootAnnouncesEachNewMainCameraButNotItsLoss)
{
    std::vector<Ref<Camera>> announced;
    auto subscription = SignalHub::OnMainCameraChanged().Subscribe(
        [&](Ref<Camera> camera) { announced.push_back(camera); });
    SceneObject::Create("root", {}, [](SceneObject& o) { o.AddComponent<GlobalData>(); });
    Camera& camera = MakeCamera("eye");
    StepFrames(3);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].Get(), &camera);

    // Losing the camera raises nothing but is remembered, so enabling the same one again counts as
    // a change.
    camera.SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(announced.size(), 1u);
    camera.SetEnabled(true);
    StepFrames(3);
    EXPECT_EQ(announced.size(), 2u) << "the same camera again after a gap";
    // The handler refers to a local vector, so it must leave the static signal before the test
    // ends.
    SignalHub::OnMainCameraChanged().Unsubscribe(subscription);
}

TEST_F(Cameras, ObserversListTheirCamerasWithRepeats)
{
    Camera& camera = MakeCamera("eye");
    auto observe = [&](const char* name) {
        return SceneObject::Create(name, {}, [&](SceneObject& o) {
            o.AddComponent<CameraObserver>().trackingCam = Ref<Camera>(&camera);
        });
    };
    auto first = observe("a");
    observe("b");
    StepFrames(1);
    EXPECT_EQ(CameraObserver::MainCams().size(), 2u);
    // Both observers track one camera and it is listed twice; destroying one observer removes one
    // entry and keeps the other.
    first->Destroy();
    StepFrames(1);
    ASSERT_EQ(CameraObserver::MainCams().size(), 1u);
    EXPECT_EQ(CameraObserver::MainCams()[0].Get(), &camera);
}

} // namespace
} // namespace palomir
