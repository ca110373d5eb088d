/*
 * Checks the stage that previews a single mesh: how it is framed, turned and scaled, and how it
 * borrows itself out for pictures. SetMesh shows a mesh, OnDrag and OnPinch move the container
 * around it, and Hide lets it go. Capture draws another mesh into a given texture on the same
 * stage, so it has to put back the mesh, pose, scale and camera target it found.
 */
#include "blueprints/preview/MeshViewer.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/Render.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class MeshViewerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        viewer = MeshViewer::Get();
    }
    Ref<MeshViewer> viewer;
};

// A unit box has a diagonal of √3, so the container stands 4 × 1.732 = 6.93 away. The mesh object
// is shifted by the negated centre of the box, which makes turns of the container go round the
// middle of the mesh.
TEST_F(MeshViewerTest, AMeshIsCentredOnTheContainerFourDiagonalsAway)
{
    EXPECT_FALSE(viewer->IsShowing()) << "hidden until it shows something";
    viewer->SetMesh(Mesh::Box({1, 1, 1}, {3.5f, 0.5f, 2.5f}));
    EXPECT_TRUE(viewer->IsShowing());
    const glm::vec3 container = viewer->container->GetTransform().LocalPosition();
    EXPECT_NEAR(container.z, 4.0f * std::sqrt(3.0f), 1e-4f);
    EXPECT_EQ(viewer->meshObject->GetTransform().LocalPosition(), glm::vec3(-3.5f, -0.5f, -2.5f));
}

TEST_F(MeshViewerTest, PinchingStopsAtItsLimits)
{
    viewer->SetMesh(Mesh::Box({1, 1, 1}));
    viewer->OnPinch(-1000.0f);
    EXPECT_FLOAT_EQ(viewer->container->GetTransform().LocalScale().x, MeshViewer::MIN_SCALE);
    viewer->OnPinch(1000.0f);
    EXPECT_FLOAT_EQ(viewer->container->GetTransform().LocalScale().x, MeshViewer::MAX_SCALE);
    // Five units back from the upper limit gives 9.5. The pinch starts from the clamped scale, not
    // from where the huge pinch before it would have ended.
    viewer->OnPinch(-5.0f);
    EXPECT_FLOAT_EQ(viewer->container->GetTransform().LocalScale().x, 9.5f);
}

TEST_F(MeshViewerTest, ACaptureLeavesTheLivePreviewAsItWas)
{
    const auto live = Mesh::Box({2, 2, 2});
    viewer->SetMesh(live);
    // A turned and scaled container makes a lost pose visible; at the default pose a plain reset
    // would pass too.
    viewer->OnDrag({40.0f, 10.0f});
    viewer->OnPinch(3.0f);
    const Transform& box = viewer->container->GetTransform();
    const glm::quat turn = box.LocalRotation();
    const glm::vec3 position = box.LocalPosition();
    const glm::vec3 scale = box.LocalScale();
    const auto ownTarget = viewer->camera->target;

    auto card =
        Texture::CreateRenderTarget(MeshViewer::CARD_PICTURE_SIZE, MeshViewer::CARD_PICTURE_SIZE);
    // A weak pointer sees the mesh without keeping it alive. The inner block drops the test's own
    // reference, so the pointer expires only if the viewer has dropped its one as well.
    std::weak_ptr<Mesh> captured;
    {
        auto other = Mesh::Box({9, 1, 1});
        captured = other;
        viewer->Capture(card, other, {350, 40, 350});
    }
    EXPECT_TRUE(captured.expired()) << "the captured mesh is let go after the picture";
    EXPECT_EQ(viewer->ShownMesh(), live);
    EXPECT_EQ(viewer->meshRenderer->mesh, live);
    EXPECT_EQ(viewer->camera->target, ownTarget);
    EXPECT_EQ(box.LocalPosition(), position);
    EXPECT_EQ(box.LocalScale(), scale);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product: 1 means equal turns.
    EXPECT_NEAR(std::abs(glm::dot(box.LocalRotation(), turn)), 1.0f, 1e-6f);
    EXPECT_TRUE(viewer->IsShowing());

    viewer->Hide();
    viewer->Capture(card, Mesh::Box({1, 1, 1}), {0, 0, 0});
    EXPECT_FALSE(viewer->IsShowing()) << "a hidden stage stays hidden";
}

TEST_F(MeshViewerTest, HidingLetsGoOfTheMeshAndTwiceIsHarmless)
{
    std::weak_ptr<Mesh> shown;
    {
        auto mesh = Mesh::Box({1, 1, 1});
        shown = mesh;
        // Moved in, so the viewer is left as the owner and Hide() alone decides when the mesh
        // dies.
        viewer->SetMesh(std::move(mesh));
    }
    viewer->Hide();
    EXPECT_TRUE(shown.expired());
    viewer->Hide();
    EXPECT_FALSE(viewer->IsShowing());
}

TEST(MeshViewerAngle, CardsUseTheSnapAngleUnlessItIsZero)
{
    EXPECT_EQ(MeshViewer::CardAngle({0, 0, 0}), glm::vec3(350, 40, 350));
    // One component other than zero is enough for the given angle to be used as it stands.
    EXPECT_EQ(MeshViewer::CardAngle({30, 0, 0}), glm::vec3(30, 0, 0));
}

} // namespace
} // namespace palomir
