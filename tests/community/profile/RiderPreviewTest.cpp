/*
 * Puts a dressed figure on a mount in the preview stage and measures the result from the scene
 * itself: where the feet and seat are, which mount objects exist, and where the drawn boxes fall
 * in the picture. The fixture loads the catalogues, fills the root with them and then makes the
 * viewer and the mannequin; Ride shows a figure, and the other helpers read what stands on the
 * stage afterwards. The placement test needs no stage and feeds small JSON texts to the catalogue
 * parser.
 */
#include "community/profile/RiderPreview.h"

#include "actors/mounts/MountModel.h"
#include "blueprints/preview/ModelViewer.h"
#include "community/profile/RandomPlayerInfo.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/Mannequin.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/ShopMountInfo.h"
#include "platform/Render.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldRoot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace palomir {
namespace {

/// The stage with the shipped mounts and costumes.
class RiderStage : public EngineFixture {
protected:
    // Ride hands RiderPreview::Show neither the catalogues nor the viewer, so all of them have to
    // be in place before the first ride.
    void SetUp() override
    {
        EngineFixture::SetUp();
        mounts =
            MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        auto costumes = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        CreateHeldRoot([&](GlobalData& root) {
            root.mountDefine = mounts;
            root.costumePartDefine = costumes;
        });
        viewer = ModelViewer::Create();
        mannequin = Mannequin::Template(costumes);
        StepFrames(1);
    }
    // The costume stays the same and the mount id alone varies, so differences between rides come
    // from the mount. Callers test the returned reference before using it.
    Ref<SceneObject> Ride(int mountId)
    {
        return RiderPreview::Show(mannequin, RandomPlayerInfo::DefaultCostumeSet(), mountId, {});
    }
    // Call this only while a mount is shown: it takes the container's first child and its
    // MountModel without checking for either.
    glm::vec3 SeatOfShownMount() const
    {
        const SceneObject& sub = viewer->subContainer->Child(0);
        return sub.GetComponent<MountModel>()->seat->GetTransform().Position();
    }
    /// The screen points of every drawn box's corners, in the stage picture's pixels.
    std::vector<glm::vec3> DrawnCorners() const
    {
        std::vector<MeshRenderer*> renderers;
        viewer->Owner().GetComponentsInChildren(renderers, false);
        std::vector<glm::vec3> corners;
        for (MeshRenderer* r : renderers) {
            // Renderers with no mesh or switched off draw nothing, and counting them would stretch
            // the measured picture.
            if (!r->mesh || !r->Owner().ActiveInHierarchy()) {
                continue;
            }
            const Bounds& b = r->mesh->LocalBounds();
            // The three low bits of i choose the corner: i = 5 is binary 101, which gives max x,
            // min y and max z.
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                      i & 4 ? b.max.z : b.min.z};
                corners.push_back(viewer->camera->WorldToScreenPoint(
                    r->Owner().GetTransform().TransformPoint(local)));
            }
        }
        return corners;
    }

    std::shared_ptr<MountDefine> mounts;
    Ref<ModelViewer> viewer;
    SceneObject::Template mannequin;
};

TEST_F(RiderStage, EveryMountSeatsItsRiderWhollyInsideAWellFilledPicture)
{
    const glm::vec2 size = ModelViewer::TARGET_SIZE;
    // The mount id is the index into the catalogue, so this loop takes in each shipped mount,
    // including those added later.
    for (size_t id = 0; id < mounts->Count(); ++id) {
        const std::string name = mounts->shopMountModels[id]->mountID;
        const Ref<SceneObject> figure = Ride(static_cast<int>(id));
        ASSERT_TRUE(figure) << name;
        ASSERT_EQ(viewer->subContainer->ChildCount(), 1) << name;
        const glm::vec3 feet = figure->GetTransform().Position();
        const glm::vec3 seat = SeatOfShownMount();
        EXPECT_LT(glm::distance(feet, seat), 1e-4f) << name << ": the rider is off the seat";

        // The bounds start inside out, so the first corner sets both. If nothing is drawn they
        // stay that way: the four edge checks would pass, but the height comes out negative and
        // the size check fails.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : DrawnCorners()) {
            low = glm::min(low, glm::vec2(p));
            high = glm::max(high, glm::vec2(p));
        }
        const std::string drawn = name + " is drawn from (" + std::to_string(low.x) + ", " +
                                  std::to_string(low.y) + ") to (" + std::to_string(high.x) + ", " +
                                  std::to_string(high.y) + ")";
        EXPECT_GE(low.x, 0.0f) << drawn;
        EXPECT_GE(low.y, 0.0f) << drawn;
        EXPECT_LE(high.x, size.x) << drawn;
        EXPECT_LE(high.y, size.y) << drawn;
        // Fitting inside is not enough, since a tiny figure would fit too: the drawing must span
        // more than half the picture's height.
        EXPECT_GT(high.y - low.y, 0.5f * size.y) << drawn << ": too small";
        // Clears the stage for the next mount. A mount left behind would break the check for
        // exactly one child, and SeatOfShownMount would read the old one.
        viewer->Hide();
        StepFrames(1);
    }
}

TEST_F(RiderStage, TheMountTurnsWithItsRiderAndStaysOutOfPortraits)
{
    const Ref<SceneObject> figure = Ride(MountDefine::DEFAULT_MOUNT);
    ASSERT_TRUE(figure);
    // A sideways drag turns the figure. If the mount did not turn by the same amount, seat and
    // feet would part.
    viewer->OnDrag({40.0f, 0.0f});
    EXPECT_LT(glm::distance(figure->GetTransform().Position(), SeatOfShownMount()), 1e-4f);

    // Starts as true, so the check also fails if Capture does not run the callback.
    bool mountInPicture = true;
    auto target = Texture::CreateRenderTarget(64, 64);
    // The callback looks at the mount while the portrait is being made. The mount has to be off at
    // that moment and on again once Capture returns, since the stage still shows it.
    viewer->Capture(
        mannequin,
        [&](SceneObject&) { mountInPicture = viewer->subContainer->Child(0).ActiveSelf(); }, target,
        glm::vec3(0.0f), glm::vec3(0.0f), 1.0f);
    EXPECT_FALSE(mountInPicture);
    EXPECT_TRUE(viewer->subContainer->Child(0).ActiveSelf()) << "shown again after the picture";
}

TEST_F(RiderStage, AFigureWithoutAMountStandsAlone)
{
    // An id past the end of the catalogue is not an error: the figure still appears, with no
    // mount, at its parent's origin instead of on a seat.
    const Ref<SceneObject> figure = Ride(static_cast<int>(mounts->Count()) + 5);
    ASSERT_TRUE(figure);
    EXPECT_EQ(viewer->subContainer->ChildCount(), 0);
    EXPECT_EQ(figure->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST(RiderPlacement, AWrongPlacementNamesItsField)
{
    // Wraps the given text as the riderPreview of a one-mount catalogue, so whatever goes wrong
    // lies in that field.
    const auto load = [](const std::string& preview) {
        return MountCatalogueLoader::Parse(
            R"({"mounts": [{"id": "pony", "name": "Pony", "price": 0, "currency": "Coin",
                "gravity": -1, "icon": "P", "riderPreview": )" +
                preview + "}]}",
            "mounts.json");
    };
    const auto pony = load(R"({"scale": 0.8, "position": [0, 0.5, 1], "rotation": [0, 150, 0]})");
    EXPECT_EQ(pony->shopMountModels[0]->worldInfoPreviewPosition, glm::vec3(0, 0.5f, 1));
    EXPECT_EQ(pony->shopMountModels[0]->worldInfoPreviewRotation, glm::vec3(0, 150, 0));
    EXPECT_FLOAT_EQ(pony->shopMountModels[0]->worldInfoPreviewScale, 0.8f);
    // In turn: a position with two numbers, a rotation holding text, a scale of zero, a missing
    // scale, and a number where an object belongs.
    for (const char* bad : {R"({"scale": 1, "position": [0, 1], "rotation": [0, 0, 0]})",
                            R"({"scale": 1, "position": [0, 0, 0], "rotation": [0, "a", 0]})",
                            R"({"scale": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]})",
                            R"({"position": [0, 0, 0], "rotation": [0, 0, 0]})", R"(3)"}) {
        try {
            load(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::runtime_error& e) {
            // The message must carry the path with the mount's index, so that whoever edits the
            // catalogue finds the entry. Another exception type would leave this handler and fail
            // the test.
            EXPECT_NE(std::string(e.what()).find("mounts[0].riderPreview"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace palomir
