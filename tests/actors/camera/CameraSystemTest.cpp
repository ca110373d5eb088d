#include "actors/camera/CameraSystem.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

TEST(CameraDirection, APlacedBlockFacesTheViewInQuarters)
{
    struct Case {
        float yaw;
        int facing;
    };
    for (const Case c : {Case{0, 2}, Case{44.9f, 2}, Case{45, 3}, Case{134.9f, 3}, Case{135, 0},
                         Case{225, 1}, Case{314.9f, 1}, Case{315, 2}}) {
        EXPECT_EQ(CameraSystem::DirectionForYaw(c.yaw), c.facing) << c.yaw;
    }
}

class CameraRig : public EngineFixture {};

TEST_F(CameraRig, DragsTurnTheViewAndClampThePitch)
{
    Ref<SceneObject> body;
    Ref<SceneObject> pitch;
    CameraSystem* system = nullptr;
    SceneObject::Create("rig", {}, [&](SceneObject& o) {
        body = SceneObject::Create("body", o);
        pitch = SceneObject::Create("cam", body);
        system = &o.AddComponent<CameraSystem>();
        system->bodyTarget = body;
        system->cam = pitch;
    });
    system->OnCamRotate({0, 2000});
    EXPECT_FLOAT_EQ(system->Pitch(), -90.0f) << "-200 before clamping";
    system->OnCamRotate({0, -3000});
    EXPECT_FLOAT_EQ(system->Pitch(), 90.0f);
    system->OnCamRotate({3700, 0});
    EXPECT_NEAR(system->Yaw(), 10.0f, 1e-3f);
    EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 10.0f, 1e-3f);
    system->LockRotate(true);
    system->OnCamRotate({100, 0});
    EXPECT_NEAR(system->Yaw(), 10.0f, 1e-3f) << "locked drags are ignored";
}

} // namespace
} // namespace palomir
