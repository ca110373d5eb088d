/*
 * Checks the stage that shows one model at a time for several screens, which may replace the model
 * or wait their turn. Show takes the stage at once, while ShowWhenFree and ShowObject queue behind
 * the model in use, and each Hide passes the stage to the next in line. Models come as templates
 * that build a fresh copy, so a queued request holds only the recipe until its turn. Capture uses
 * the same stage briefly and then returns the shown model to it.
 */
#include "blueprints/preview/ModelViewer.h"

#include "platform/Render.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palomir {
namespace {

class ModelViewerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        viewer = ModelViewer::Create();
    }
    /// A template that names its copy, with one drawn box a child below it.
    static SceneObject::Template Named(const std::string& name)
    {
        // The name is captured by value, because a queued template runs long after this function
        // has returned.
        return [name](SceneObject& o) {
            o.SetName(name);
            SceneObject::Create("Box", Ref<SceneObject>(&o), [](SceneObject& box) {
                // Two units above the root, so that the middle of what is drawn differs from the
                // root's own position. The centring test depends on this gap.
                box.GetTransform().SetLocalPosition({0, 2, 0});
                box.AddComponent<MeshRenderer>().mesh = Mesh::Box({1, 1, 1});
            });
        };
    }
    Ref<ModelViewer> viewer;
};

// Requests are served in the order they came: Shop, then Gift, then Profile. Only the Hide() that
// finds the queue empty frees the stage and switches it off.
TEST_F(ModelViewerTest, AQueuedScreenGetsTheStageWhenTheOneUsingItLetsGo)
{
    EXPECT_FALSE(viewer->Owner().ActiveSelf()) << "hidden until first used";
    viewer->Show(Named("Shop"), {}, 1.0f, false);
    EXPECT_TRUE(ModelViewer::IsBusy());
    std::vector<std::string> handed;
    viewer->ShowWhenFree([&](Ref<SceneObject> copy) { handed.push_back(copy->Name()); },
                         Named("Gift"), {}, 1.0f, false);
    viewer->ShowObject(Named("Profile"), {}, 1.0f, false);
    EXPECT_EQ(viewer->currentObject->Name(), "Shop");
    EXPECT_TRUE(handed.empty());

    viewer->Hide();
    // The callback of the waiting screen has run by the time Hide() returns, and it got the
    // finished copy.
    EXPECT_EQ(handed, std::vector<std::string>{"Gift"});
    viewer->Hide();
    EXPECT_EQ(viewer->currentObject->Name(), "Profile");
    viewer->Hide();
    EXPECT_FALSE(ModelViewer::IsBusy());
    EXPECT_FALSE(viewer->Owner().ActiveSelf());

    viewer->Show(Named("Shop"), {}, 1.0f, false);
    // Kept to see the old copy's fate: the reference turns false once its object is destroyed, so
    // the test can tell that from an object that is merely hidden.
    const Ref<SceneObject> shop = viewer->currentObject;
    viewer->Show(Named("Naming"), {0, 150, 0}, 1.3f, false);
    StepFrames(1);
    EXPECT_FALSE(shop) << "a plain show replaces at once";
    EXPECT_EQ(viewer->currentObject->Layer(), ModelViewer::PREVIEW_LAYER);
    EXPECT_FLOAT_EQ(viewer->currentObject->GetTransform().LocalScale().x, 1.3f);
}

TEST_F(ModelViewerTest, DraggingTurnsAndACaptureLeavesTheShownObjectInPlace)
{
    // Switched off so that the drag is the only thing that turns the container.
    viewer->isRotating = false;
    const Ref<SceneObject> shown = viewer->Show(Named("Figure"), {}, 1.0f, false);
    viewer->OnDrag({10, 0});
    const glm::quat turned = viewer->objectContainer->GetTransform().LocalRotation();
    // A drag of 10 to the right turns the container 5 degrees about the downward axis, half a
    // degree for each unit.
    const glm::quat expected = glm::angleAxis(glm::radians(5.0f), glm::vec3(0, -1, 0));
    EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-5f);

    int prepared = 0;
    // The callback sees the copy after its template has run, since the name is already set, and it
    // is called once.
    viewer->Capture(
        Named("Icon"), [&](SceneObject& copy) { prepared += copy.Name() == "Icon"; },
        Texture::CreateRenderTarget(64, 64), {}, {}, 1.0f);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(viewer->currentObject, shown);
    EXPECT_TRUE(shown->ActiveSelf());
    // A unit quaternion whose w is 1 or -1 is no turn at all. The shown object stays, but the 5
    // degrees from the drag are gone.
    EXPECT_NEAR(std::abs(viewer->objectContainer->GetTransform().LocalRotation().w), 1.0f, 1e-6f)
        << "the turn is reset";
}

TEST_F(ModelViewerTest, CentringPutsTheMiddleOfTheDrawnPartsAtTheCentre)
{
    viewer->Show(Named("Tall"), {}, 1.0f, true);
    SceneObject* box = viewer->currentObject->FindChild("Box");
    const glm::vec3 centre = viewer->objectContainer->GetTransform().Position();
    // With centring on, the box lies on the container's position although it is 2 above its root;
    // centring the root instead would leave a distance of 2.
    EXPECT_NEAR(glm::distance(box->GetTransform().Position(), centre), 0.0f, 1e-4f);

    // A model without children is wrapped, so the wrapper is what is shown.
    viewer->Show([](SceneObject& o) { o.AddComponent<MeshRenderer>().mesh = Mesh::Box({1, 1, 1}); },
                 {}, 1.0f, true);
    EXPECT_EQ(viewer->currentObject->Name(), "Wrapper");
    EXPECT_EQ(viewer->currentObject->ChildCount(), 1);
}

} // namespace
} // namespace palomir
