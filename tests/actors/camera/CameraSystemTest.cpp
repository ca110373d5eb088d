/*
 * Checks how the camera turns yaw into a block's facing, how drags move and clamp the view, and
 * how a look-at takes it over for a time. The rig is a body that carries the yaw with a child that
 * carries the pitch.
 */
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
    // The results follow floor((yaw + 45) / 90) + 2, modulo 4: 134.9 gives 1 and so 3, while 315
    // gives 4 and so 2 again.
    for (const Case c : {Case{0, 2}, Case{44.9f, 2}, Case{45, 3}, Case{134.9f, 3}, Case{135, 0},
                         Case{225, 1}, Case{314.9f, 1}, Case{315, 2}}) {
        EXPECT_EQ(CameraSystem::DirectionForYaw(c.yaw), c.facing) << c.yaw;
    }
}

class CameraRig : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneObject::Create("rig", {}, [&](SceneObject& o) {
            body = SceneObject::Create("body", o);
            pitch = SceneObject::Create("cam", body);
            system = &o.AddComponent<CameraSystem>();
            system->bodyTarget = body;
            system->cam = pitch;
        });
    }

    Ref<SceneObject> body;
    Ref<SceneObject> pitch;
    CameraSystem* system = nullptr;
};

TEST_F(CameraRig, DragsTurnTheViewAndClampThePitch)
{
    system->OnCamRotate({0, 2000});
    EXPECT_FLOAT_EQ(system->Pitch(), -90.0f) << "-200 before clamping";
    // The drag starts from the clamped -90: adding 300 gives 210, which is cut to 90.
    system->OnCamRotate({0, -3000});
    EXPECT_FLOAT_EQ(system->Pitch(), 90.0f);
    // 3700 units turn the view by 370 degrees, which wraps to 10.
    system->OnCamRotate({3700, 0});
    EXPECT_NEAR(system->Yaw(), 10.0f, 1e-3f);
    EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 10.0f, 1e-3f);
    system->LockRotate(true);
    system->OnCamRotate({100, 0});
    EXPECT_NEAR(system->Yaw(), 10.0f, 1e-3f) << "locked drags are ignored";
}

TEST_F(CameraRig, ALookAtTurnsToThePointAndHoldsTheViewUntilItsLockTimeHasPassed)
{
    // A point one unit up and one unit along +x from the pivot at the origin.
    system->CamLockTo({1.0f, 1.0f, 0.0f}, 0.7f, 0.2f);
    EXPECT_NEAR(system->Yaw(), 90.0f, 1e-3f) << "the yaw turns at once";
    system->OnCamRotate({500, 0});
    EXPECT_NEAR(system->Yaw(), 90.0f, 1e-3f) << "drags wait while it turns";
    // After 0.8 s the 0.7 s turn is over but the 0.2 s lock is not; the 0.3 s added later pass its
    // end at 0.9 s.
    AdvanceSeconds(0.8);
    EXPECT_NEAR(system->Pitch(), -45.0f, 0.01f) << "looking up at the point";
    EXPECT_NEAR(pitch->GetTransform().LocalEulerAngles().x, 315.0f, 0.01f);
    system->OnCamRotate({500, 0});
    EXPECT_NEAR(system->Yaw(), 90.0f, 1e-3f) << "and for the lock time after";
    AdvanceSeconds(0.3);
    system->OnCamRotate({0, -100});
    EXPECT_NEAR(system->Pitch(), -35.0f, 0.01f) << "the next drag goes on from the locked pitch";
}

} // namespace
} // namespace palomir
