/*
 * These tests turn a table of parts and boxes into a tree of scene objects and check its shape,
 * its pivots and the skin on its faces. The first fixture inspects objects and mesh bounds without
 * drawing; the second renders to a texture and reads the centre pixel. Pivots and boxes are both
 * given in model space, so building has to subtract a part's pivot from its boxes.
 */
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

// A body with a head above it and an arm hanging from its right shoulder, in sixteenths.
BoxModelData Figure()
{
    BoxModelData model;
    model.skinSize = {16, 16};
    ModelPart body{"Body", -1, {0, 12, 0}, {0, 0, 0}, {ModelBox{{-4, 0, -2}, {8, 12, 4}}}};
    ModelPart head{"Head", 0, {0, 12, 0}, {0, 0, 0}, {ModelBox{{-4, 12, -4}, {8, 8, 8}}}};
    // The parent is an index into the parts list, here 0 for the body. The pivot sits at the top
    // of the box, which spans y = 10 to 22.
    ModelPart arm{"RightArm", 0, {5, 22, 0}, {0, 0, 0}, {ModelBox{{4, 10, -2}, {2, 12, 4}}}};
    model.parts = {body, head, arm};
    return model;
}

class BoxModelTest : public EngineFixture {};

TEST_F(BoxModelTest, PartsBecomeNamedObjectsAtTheirPivotsThatTurnTheirBoxes)
{
    const auto model = BoxModel::Instantiate(Figure(), nullptr);
    SceneObject* arm = model->FindChild("RightArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Parent()->Name(), "Body");
    EXPECT_EQ(arm->GetTransform().Position(), glm::vec3(5, 22, 0) / 16.0f);
    ASSERT_NE(arm->GetComponent<MeshRenderer>(), nullptr);
    const Bounds& b = arm->GetComponent<MeshRenderer>()->mesh->LocalBounds();
    // The box corner minus the pivot: (4, 10, -2) - (5, 22, 0) = (-1, -12, -2), then scaled by
    // 1/16.
    EXPECT_EQ(b.min, glm::vec3(-1, -12, -2) / 16.0f) << "boxes hang around the pivot";
    EXPECT_EQ(b.max, glm::vec3(1, 0, 2) / 16.0f);

    // Swinging the arm forward by 90 degrees lifts its hand to shoulder height, ahead.
    arm->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    const glm::vec3 hand = arm->GetTransform().TransformPoint(glm::vec3(0, -12, 0) / 16.0f);
    EXPECT_NEAR(hand.y, 22.0f / 16.0f, 1e-5f);
    EXPECT_NEAR(hand.z, 12.0f / 16.0f, 1e-5f);
}

TEST_F(BoxModelTest, APartNamingALaterParentHangsFromTheRoot)
{
    BoxModelData model = Figure();
    // The head, at index 1, now names the arm at index 2. A parent has to come earlier in the
    // list, so the head falls back to the root.
    model.parts[1].parent = 2;
    const auto root = BoxModel::Instantiate(model, nullptr);
    EXPECT_EQ(root->FindChild("Head")->Parent(), root.Get());
}

class BoxModelDrawingTest : public DrawingFixture {};

TEST_F(BoxModelDrawingTest, EachFaceShowsItsOwnPartOfTheSkin)
{
    // A 2 × 1 skin: red on the left, green on the right. Only the front (-z) takes green.
    Image skin(2, 1);
    skin.pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    BoxModelData model;
    model.skinSize = {2, 1};
    model.unit = 1.0f;
    ModelBox box{{-0.5f, -0.5f, -0.5f}, {1, 1, 1}};
    for (auto& face : box.faces) {
        face = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    box.faces[2] = {{1.0f, 0.0f}, {2.0f, 1.0f}};
    model.parts = {ModelPart{"Cube", -1, {0, 0, 0}, {0, 0, 0}, {box}}};
    auto material = Material::Create(Shader::Find("Standard"));
    // Nearest filtering keeps the two texels from blending, and with shading at 0 below, the
    // pixels can be compared exactly.
    material->SetTexture("uTexture", Texture::Create(skin, {TextureFilter::Nearest}));
    material->SetFloat("uShading", 0.0f);
    const auto figure = BoxModel::Instantiate(model, material);
    // Three units ahead of the camera along +z, so the camera sees the -z face.
    figure->GetTransform().SetPosition({4800, 30, 4803});

    Camera* camera = nullptr;
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition({4800, 30, 4800});
        camera = &o.AddComponent<Camera>();
        camera->target = Texture::CreateRenderTarget(WIDTH, HEIGHT);
    });
    auto centre = [&] {
        camera->Render();
        const Image image = camera->target->ReadPixels();
        const uint8_t* p = image.At(WIDTH / 2, HEIGHT / 2);
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(centre(), glm::ivec3(0, 255, 0));
    figure->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(centre(), glm::ivec3(255, 0, 0)) << "turned, another face looks at the camera";
}

} // namespace
} // namespace palomir
