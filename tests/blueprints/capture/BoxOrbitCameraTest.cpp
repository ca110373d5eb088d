/*
 * Checks the camera that circles a box: pinches and drags set a goal at once, and the camera's own
 * view and position reach it over the following frames. Each test therefore reads the goal first,
 * then advances the clock before looking at the scene object.
 */
#include "blueprints/capture/BoxOrbitCamera.h"

#include <gtest/gtest.h>

#include "platform/Render.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class BoxOrbitCameraTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Ref<SceneObject> eye = SceneObject::Create("Eye");
        orbit = Ref<BoxOrbitCamera>(eye->AddComponent<BoxOrbitCamera>());
    }
    Ref<BoxOrbitCamera> orbit;
};

TEST_F(BoxOrbitCameraTest, ZoomStopsAtItsLimitsAndTheCameraGlidesThere)
{
    orbit->Begin({0, 0, 0}, {10, 30, 10});
    // A negative pinch widens the view and a positive one narrows it; both are far beyond the
    // limits.
    orbit->OnPinch(-1000.0f);
    EXPECT_FLOAT_EQ(orbit->FieldOfView(), BoxOrbitCamera::MAX_FIELD_OF_VIEW);
    orbit->OnPinch(1000.0f);
    EXPECT_FLOAT_EQ(orbit->FieldOfView(), BoxOrbitCamera::MIN_FIELD_OF_VIEW);
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(orbit->Owner().GetComponent<Camera>()->fieldOfView,
                    BoxOrbitCamera::MIN_FIELD_OF_VIEW);
}

TEST_F(BoxOrbitCameraTest, DragsTurnAboutTheCentreAndTheOffsetFollowsTheBox)
{
    orbit->Begin({0, 0, 0}, {10, 0, 0});
    // 900 units make 90°, so one unit of drag turns 0.1°.
    orbit->OnDelta({900.0f, 0.0f}); // 90° about the vertical axis
    const glm::vec3 target = orbit->Target();
    EXPECT_NEAR(glm::length(target), 10.0f, 1e-3f) << "the distance is kept";
    EXPECT_NEAR(target.y, 0.0f, 1e-3f);
    // Only the size is checked, which leaves the turning direction open.
    EXPECT_NEAR(std::abs(target.z), 10.0f, 1e-3f);
    orbit->Follow({5, 2, 1});
    EXPECT_NEAR(glm::distance(orbit->Target(), glm::vec3(5, 2, 1) + target), 0.0f, 1e-3f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(glm::distance(orbit->Owner().GetTransform().Position(), orbit->Target()), 0.0f,
                1e-3f)
        << "the glide ends at the target";
}

} // namespace
} // namespace palomir
