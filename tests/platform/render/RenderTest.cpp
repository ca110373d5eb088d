/*
 * Drives the renderer from the outside and checks what it draws by reading pixels back. Tests
 * build a scene from cameras and boxes, then take one of two paths: Draw() renders one camera into
 * its own texture, or StepFrames() runs a whole frame and Renderer::Screenshot() reads the window.
 * Options go through the shared Renderer::Settings(), which has to be written before the frame it
 * should affect. Expected colours stay easy to derive because Flat() turns shading off and cameras
 * clear to a colour the boxes don't use. Further tests cover refused meshes and images, texture
 * read-back, and window and quit events.
 */
#include "platform/Render.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/DrawingFixture.h"

#include <csignal>
#include <cstdlib>

namespace palomir {
namespace {

using Rgba = glm::ivec4;

// Widens the four bytes to signed ints, so that Near() can subtract two colours without wrapping:
// 0 - 255 gives -255 here.
Rgba PixelAt(const Image& image, int x, int y)
{
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

Rgba Centre(const Image& image)
{
    return PixelAt(image, image.width / 2, image.height / 2);
}

// Compares channel by channel, alpha included, and the tolerance itself still passes: with 3, 125
// matches 128 but 124 does not.
bool Near(Rgba a, Rgba b, int tolerance = 3)
{
    const glm::ivec4 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance && d.w <= tolerance;
}

// Makes a one-colour material whose pixels can be predicted. With uShading at 0 the tests expect
// the colour itself times the ambient, whichever way the face is turned.
std::shared_ptr<Material> Flat(glm::vec4 colour, int queue = RenderQueue::OPAQUE)
{
    auto m = Material::Create(Shader::Find("Standard"));
    m->SetColor("uColor", colour);
    m->SetFloat("uShading", 0.0f);
    m->State().queue = queue;
    // Transparent materials blend and leave the depth buffer alone. If they wrote depth, a near
    // sheet drawn first would block a farther one, and the picture would hide a sorting mistake
    // instead of showing it as a wrong blend.
    if (queue >= RenderQueue::TRANSPARENT) {
        m->State().blend = BlendMode::Alpha;
        m->State().depthWrite = false;
    }
    return m;
}

class RenderTest : public DrawingFixture {
protected:
    // Returns a reference to a component that lives on the scene object, so it must not be used
    // once SceneRuntime::Clear() has emptied the scene. The pointer is filled in by the setup
    // callback, which therefore has to run before Create() returns.
    Camera& MakeCamera(glm::vec3 position, int width = WIDTH, int height = HEIGHT)
    {
        Camera* made = nullptr;
        SceneObject::Create("camera", {}, [&](SceneObject& o) {
            o.GetTransform().SetPosition(position);
            made = &o.AddComponent<Camera>();
            made->target = Texture::CreateRenderTarget(width, height);
            // Blue with zero alpha marks a pixel that nothing covered: it reads (0, 0, 255, 0),
            // while an opaque box leaves alpha 255.
            made->clearColor = {0.0f, 0.0f, 1.0f, 0.0f};
        });
        return *made;
    }
    // The position is the box's centre, so a box of size 1 at z = 3 has its near face at z = 2.5.
    // The returned renderer lets a test swap the mesh or materials afterwards.
    MeshRenderer& MakeBox(glm::vec3 position, glm::vec3 size, std::shared_ptr<Material> material,
                          int layer = 0)
    {
        MeshRenderer* made = nullptr;
        SceneObject::Create("box", {}, [&](SceneObject& o) {
            o.GetTransform().SetPosition(position);
            o.SetLayer(layer);
            made = &o.AddComponent<MeshRenderer>();
            made->mesh = Mesh::Box(size);
            made->materials = {std::move(material)};
        });
        return *made;
    }
    // Renders afresh on each call, so objects, masks and materials changed since the last call
    // show up in the new picture. It needs a camera with a target, as MakeCamera() makes.
    Image Draw(Camera& camera)
    {
        camera.Render();
        return camera.target->ReadPixels();
    }
};

TEST_F(RenderTest, ARedBoxIsRedInTheMiddleOverAClearBackgroundWithAlpha)
{
    Camera& camera = MakeCamera({0, 0, 0});
    MakeBox({0, 0, 3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}));
    const Image image = Draw(camera);
    ASSERT_EQ(image.width, WIDTH);
    EXPECT_EQ(Centre(image), Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 0, 0), Rgba(0, 0, 255, 0));
    EXPECT_EQ(PixelAt(image, WIDTH - 1, HEIGHT - 1), Rgba(0, 0, 255, 0));
}

TEST_F(RenderTest, FrontFacesAreClockwiseSoABoxIsHollowFromInside)
{
    Camera& camera = MakeCamera({0, 0, 0});
    // The camera sits at the centre of the box, two units from each wall, and sees only back
    // faces. These are culled, so the clear colour comes through.
    MakeBox({0, 0, 0}, glm::vec3(4.0f), Flat({1, 0, 0, 1}));
    EXPECT_EQ(Centre(Draw(camera)), Rgba(0, 0, 255, 0));
}

TEST_F(RenderTest, FarFromTheOriginTheSceneIsAsSharpAsAtTheOrigin)
{
    // A narrow view makes a pixel a tenth of a millimetre wide, where big world coordinates
    // on the GPU would shift edges by several pixels.
    auto scene = [&](glm::vec3 origin) {
        // Everything is placed relative to the origin, so both runs should give the same picture.
        // Near 4800 neighbouring floats lie 1/2048 apart, about 0.0005 units or five of these
        // pixels, so a position rounded there on its way to the screen would visibly move an edge.
        Camera& camera = MakeCamera(origin + glm::vec3(0.25f, 1.5f, 0.5f));
        camera.fieldOfView = 0.5f;
        camera.nearPlane = 0.05f;
        camera.GetTransform().SetEulerAngles({0.0f, 0.37f, 0.0f});
        MakeBox(origin + glm::vec3(0.25f, 1.5f, 2.5f), glm::vec3(0.01f), Flat({1, 0, 0, 1}));
        MakeBox(origin + glm::vec3(0.2525f, 1.5025f, 2.75f), glm::vec3(0.01f), Flat({0, 1, 0, 1}));
        return Draw(camera);
    };
    const Image atOrigin = scene(glm::vec3(0.0f));
    // Empties the scene so that the second picture comes only from the objects made at the far
    // origin.
    SceneRuntime::Clear();
    const Image farAway = scene(glm::vec3(4800.0f, 0.0f, 4800.0f));
    int red = 0;
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            red += PixelAt(atOrigin, x, y).x == 255 ? 1 : 0;
            differing += PixelAt(atOrigin, x, y) != PixelAt(farAway, x, y) ? 1 : 0;
        }
    }
    // Two empty pictures would also be equal, so the comparison below means something only if the
    // box really is in view.
    EXPECT_GT(red, 50) << "the near box is in view";
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, FogTintsTheFarPlaneWithItsColourAndSparesTheNear)
{
    Renderer::Settings().fog = true;
    Renderer::Settings().fogColor = {0.0f, 1.0f, 0.0f};
    Renderer::Settings().fogStart = 10.0f;
    Renderer::Settings().fogEnd = 20.0f;
    Camera& camera = MakeCamera({0, 0, 0});
    // The wall's near face is at z = 59.5, well past fogEnd at 20, so its white gives way to pure
    // fog colour. The box added later has its face at 2.5, before fogStart at 10, and has to keep
    // its red exactly.
    MakeBox({0, 0, 60}, {200, 200, 1}, Flat({1, 1, 1, 1}));
    EXPECT_TRUE(Near(Centre(Draw(camera)), Rgba(0, 255, 0, 255)));
    MakeBox({0, 0, 3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}));
    EXPECT_EQ(Centre(Draw(camera)), Rgba(255, 0, 0, 255));
}

TEST_F(RenderTest, TheAmbientColourTintsLitSurfaces)
{
    Renderer::Settings().ambient = {0.5f, 0.5f, 1.0f};
    Camera& camera = MakeCamera({0, 0, 0});
    MakeBox({0, 0, 3}, glm::vec3(1.0f), Flat({1, 1, 1, 1}));
    // Half of 255 is 127.5, which can land on 127 or 128, hence the tolerance.
    EXPECT_TRUE(Near(Centre(Draw(camera)), Rgba(128, 128, 255, 255)));
}

TEST_F(RenderTest, CamerasDrawOnlyTheLayersInTheirMaskAndCullWhatIsOutOfView)
{
    Camera& camera = MakeCamera({0, 0, 0});
    MakeBox({0, 0, 3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}), 5);
    MakeBox({0, 0, -3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}));
    MakeBox({40, 0, 3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}));
    // Takes every layer except 5. The box in front is then skipped by the mask and is not counted
    // as culled; the two counted are the one behind the camera and the one 40 units to the side.
    camera.cullingMask = ~(1u << 5);
    EXPECT_EQ(Centre(Draw(camera)), Rgba(0, 0, 255, 0));
    EXPECT_EQ(Renderer::LastCameraStats().renderersCulled, 2);
    EXPECT_EQ(Renderer::LastCameraStats().drawCalls, 0);
    // With only layer 5 left, the other two boxes drop out by mask and one draw call remains. The
    // statistics describe the camera rendered last, so they are read after Draw().
    camera.cullingMask = 1u << 5;
    EXPECT_EQ(Centre(Draw(camera)), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Renderer::LastCameraStats().drawCalls, 1);
}

TEST_F(RenderTest, TransparentSurfacesBlendFarToNearOverOpaqueOnes)
{
    Camera& camera = MakeCamera({0, 0, 0});
    // Made near first, so only sorting puts the far one underneath.
    MakeBox({0, 0, 3}, {4, 4, 0.1f}, Flat({0, 0, 1, 0.5f}, RenderQueue::TRANSPARENT));
    MakeBox({0, 0, 4}, {4, 4, 0.1f}, Flat({1, 0, 0, 0.5f}, RenderQueue::TRANSPARENT));
    // Made last, yet it has to be drawn first, because its queue is lower. Drawn after the sheets
    // it would paint over them, since they leave no depth behind.
    MakeBox({0, 0, 6}, {8, 8, 0.1f}, Flat({1, 1, 1, 1}));
    const Rgba c = Centre(Draw(camera));
    // White, then half red, then half blue: (255,255,255) -> (255,128,128) -> (128,64,191).
    EXPECT_TRUE(Near(c, Rgba(128, 64, 191, 255), 3)) << c.x << " " << c.y << " " << c.z;
}

TEST_F(RenderTest, SubMeshesTakeTheirOwnMaterialsAndTheLastServesTheRest)
{
    // Two quads side by side at z = 3, meeting at x = 0 and wound clockwise as the camera sees
    // them. Samples at a quarter and three quarters of the width hit one quad each.
    const std::vector<StandardVertex> quads = {
        {{-2, -1, 3}}, {{-2, 1, 3}}, {{0, 1, 3}}, {{0, -1, 3}},
        {{0, -1, 3}},  {{0, 1, 3}},  {{2, 1, 3}}, {{2, -1, 3}},
    };
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    auto mesh = Mesh::Create();
    mesh->SetVertices(quads);
    // Each pair is a first index and a count: indices 0 to 5 make the left quad from vertices 0 to
    // 3, and 6 to 11 the right one from vertices 4 to 7.
    mesh->SetIndices(indices, {{0, 6}, {6, 6}});
    Camera& camera = MakeCamera({0, 0, 0});
    MeshRenderer* renderer = nullptr;
    SceneObject::Create("quads", {}, [&](SceneObject& o) {
        renderer = &o.AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->materials = {Flat({1, 0, 0, 1}), Flat({0, 1, 0, 1})};
    });
    Image image = Draw(camera);
    EXPECT_EQ(PixelAt(image, WIDTH / 4, HEIGHT / 2), Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, WIDTH * 3 / 4, HEIGHT / 2), Rgba(0, 255, 0, 255));
    // One material now serves two submeshes, so the right quad falls back to the last one in the
    // list and turns from green to red.
    renderer->materials.pop_back();
    image = Draw(camera);
    EXPECT_EQ(PixelAt(image, WIDTH * 3 / 4, HEIGHT / 2), Rgba(255, 0, 0, 255));
}

TEST_F(RenderTest, AMeshWithAnIndexPastItsVerticesIsRefusedAndDrawsNothing)
{
    ExpectErrors(1);
    auto mesh = Mesh::Box(glm::vec3(1.0f));
    const std::vector<uint32_t> bad = {0, 1, 99};
    mesh->SetIndices(bad);
    EXPECT_FALSE(mesh->Valid());
    Camera& camera = MakeCamera({0, 0, 0});
    MeshRenderer& box = MakeBox({0, 0, 3}, glm::vec3(1.0f), Flat({1, 0, 0, 1}));
    // The box starts with a good mesh and is then given the refused one, so the blue centre comes
    // from the mesh and not from a missing renderer or material.
    box.mesh = mesh;
    EXPECT_EQ(Centre(Draw(camera)), Rgba(0, 0, 255, 0));
}

TEST_F(RenderTest, LayoutsAndPicturesThatWouldReadPastTheirDataAreRefused)
{
    struct Case {
        VertexAttribute attribute;
        uint16_t stride;
    };
    // The first attribute starts at byte 8 and needs 12, ending at 20 in a stride of 16. The
    // second would fit, with 10 bytes, but has five components. The third has room for its data
    // nowhere, as its stride is 0.
    const Case cases[] = {
        {{VertexSlot::Position, VertexType::Float, 3, false, false, 8}, 16},
        {{VertexSlot::Position, VertexType::UShort, 5, false, false, 0}, 16},
        {{VertexSlot::Position, VertexType::Float, 3, false, false, 0}, 0},
    };
    const std::vector<std::byte> bytes(64);
    for (const Case& c : cases) {
        ExpectErrors(1);
        auto mesh = Mesh::Create();
        mesh->SetVertices(VertexLayout{{c.attribute}, c.stride}, std::span<const std::byte>(bytes));
        EXPECT_FALSE(mesh->Valid());
    }

    ExpectErrors(1);
    Image torn(4, 4);
    // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes and keeps 10. Create() still returns a usable
    // texture, one texel wide, so callers have a handle to bind.
    torn.pixels.resize(10);
    const auto texture = Texture::Create(torn);
    EXPECT_EQ(texture->Width(), 1) << "a stand-in texel instead";
    EXPECT_NE(texture->NativeHandle(), 0u);
}

TEST_F(RenderTest, AScreenshotAtTheEndOfTheFrameHoldsWhatTheCamerasDrew)
{
    // No target is set on this camera, so it draws to the window, which is what Screenshot()
    // reads.
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        auto& camera = o.AddComponent<Camera>();
        camera.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
    });
    struct Taker : Component {
        Image shot;
        Routine Take()
        {
            // The routine is started before the frame and sleeps here until the cameras have
            // drawn. Without the wait the picture could be taken before there is anything in it.
            co_await EndOfFrame();
            shot = Renderer::Screenshot();
        }
    };
    Taker* taker = nullptr;
    SceneObject::Create("taker", {}, [&](SceneObject& o) { taker = &o.AddComponent<Taker>(); });
    taker->StartRoutine(taker->Take());
    StepFrames(1);
    // Stops the test if the routine did not resume: the shot would then still be empty, and
    // Centre() would have no pixel to read.
    ASSERT_EQ(taker->shot.width, Window::DrawableSize().x);
    EXPECT_EQ(Centre(taker->shot), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Centre(Renderer::Screenshot()), Rgba(255, 0, 0, 255)) << "outside the frame too";
}

TEST_F(RenderTest, ABelowFullResolutionScaleStillFillsTheWindowWithTheSameScene)
{
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        auto& camera = o.AddComponent<Camera>();
        camera.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    });
    MakeBox({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), Flat({1.0f, 0.0f, 0.0f, 1.0f}));
    const glm::ivec2 window = Window::DrawableSize();
    for (const float scale : {1.0f, 0.5f, 0.25f}) {
        Renderer::Settings().resolutionScale = scale;
        // Converting to ivec2 cuts the fraction off, so a side of 121 at scale 0.5 counts as 60,
        // not 61.
        EXPECT_EQ(Renderer::SceneSize(), glm::ivec2(glm::vec2(window) * scale)) << scale;
        StepFrames(1);
        const Image shot = Renderer::Screenshot();
        // The scene is rendered at the smaller size, but the screenshot keeps the window's own
        // size at each scale.
        ASSERT_EQ(glm::ivec2(shot.width, shot.height), window);
        EXPECT_TRUE(Near(Centre(shot), Rgba(255, 0, 0, 255), 8)) << scale;
        // The scaled picture is stretched over the whole window, not left in a corner of it.
        for (const glm::ivec2 corner : {glm::ivec2(1, 1), window - 2, glm::ivec2(1, window.y - 2),
                                        glm::ivec2(window.x - 2, 1)}) {
            EXPECT_EQ(PixelAt(shot, corner.x, corner.y), Rgba(0, 0, 255, 255)) << scale;
        }
    }
}

TEST_F(RenderTest, AWorldCanvasBehindASurfaceStaysHiddenAtEveryResolutionScale)
{
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        auto& camera = o.AddComponent<Camera>();
        camera.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    });
    // A red box with its front face at z = -1; a green sheet behind it or in front of it.
    MakeBox({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), Flat({1.0f, 0.0f, 0.0f, 1.0f}));
    constexpr float SHEET_UNITS = 150.0f;
    constexpr float UNIT = 0.01f;
    // 150 units of 0.01 make a sheet 1.5 world units wide, narrower than the box at 2, so at z = 2
    // the box hides it entirely from this camera.
    Ref<SceneObject> sheet = Canvas::CreateWorld("sheet", glm::vec2(SHEET_UNITS), UNIT);
    SceneObject::Create("green", sheet, [](SceneObject& o) {
        o.AddComponent<UiRect>().Stretch();
        o.AddComponent<UiImage>().SetColour({0.0f, 1.0f, 0.0f, 1.0f});
    });
    struct Case {
        float scale;
        float sheetZ;
        Rgba seen;
    };
    const Rgba red(255, 0, 0, 255);
    const Rgba green(0, 255, 0, 255);
    // The sheet at z = 2 lies behind the whole box, and at -1.5 it lies between the camera and the
    // front face at -1. Both places are tried at each scale because the canvas has to be tested
    // against the depth of a scene drawn at another resolution than the window's.
    const Case cases[] = {
        {1.0f, 2.0f, red},    {0.75f, 2.0f, red},    {0.5f, 2.0f, red},
        {1.0f, -1.5f, green}, {0.75f, -1.5f, green}, {0.5f, -1.5f, green},
    };
    for (const Case& c : cases) {
        Renderer::Settings().resolutionScale = c.scale;
        sheet->GetTransform().SetPosition({0.0f, 0.0f, c.sheetZ});
        StepFrames(1);
        EXPECT_TRUE(Near(Centre(Renderer::Screenshot()), c.seen, 8))
            << "scale " << c.scale << ", sheet at z " << c.sheetZ;
    }
}

TEST_F(RenderTest, APlainTextureGivesItsPicturesBackBeforeAndAfterItReachesTheGpu)
{
    Image picture(3, 2);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // The 3 x 2 picture has 24 bytes, so the values run from 0 to 230 without wrapping. They
        // are all different, which exposes swapped rows or channels.
        picture.pixels[i] = static_cast<uint8_t>(i * 10);
    }
    auto texture = Texture::Create(picture);
    EXPECT_EQ(texture->ReadPixels().pixels, picture.pixels) << "waiting to be uploaded";
    // Asking for the native handle brings the texture to the GPU, so the reads before and after it
    // take different paths to the same bytes.
    ASSERT_NE(texture->NativeHandle(), 0u);
    EXPECT_EQ(texture->ReadPixels().pixels, picture.pixels) << "read back from the GPU";
    Image corner(1, 1);
    corner.pixels = {1, 2, 3, 4};
    // Replaces the last texel, column 2 of row 1, after the upload. The new value must therefore
    // reach the texture already on the GPU.
    texture->UpdateRegion(2, 1, corner);
    const Image updated = texture->ReadPixels();
    ASSERT_EQ(updated.width, 3);
    EXPECT_EQ(PixelAt(updated, 2, 1), Rgba(1, 2, 3, 4));
}

TEST_F(RenderTest, AnInterruptWithTheWindowOpenLosesFocusThenQuits)
{
    std::vector<std::string> order;
    const auto focus = Engine::OnFocusChanged().Subscribe(
        [&](bool focused) { order.push_back(focused ? "focus" : "blur"); });
    const auto quit = Engine::OnQuit().Subscribe([&] { order.push_back("quit"); });
    // The default action of SIGINT ends the process, so getting past this line already shows that
    // the engine handles it. The events are expected from the next Step(), which returns false to
    // end the loop.
    std::raise(SIGINT);
    EXPECT_FALSE(Engine::Step());
    EXPECT_EQ(order, (std::vector<std::string>{"blur", "quit"}));
    // Both handlers hold a reference to the local list, so they have to be removed before it goes
    // out of scope.
    Engine::OnFocusChanged().Unsubscribe(focus);
    Engine::OnQuit().Unsubscribe(quit);
}

TEST_F(RenderTest, TheWindowResizesAndSaysSo)
{
    ASSERT_TRUE(Window::IsOpen());
    std::vector<glm::ivec2> heard;
    const auto sub = Window::OnResized().Subscribe([&](glm::ivec2 size) { heard.push_back(size); });
    Window::SetSize({120, 80});
    StepFrames(1);
    EXPECT_EQ(Window::DrawableSize(), glm::ivec2(120, 80));
    ASSERT_FALSE(heard.empty());
    // Only the last report is compared, as a resize may be announced more than once on its way to
    // the final size.
    EXPECT_EQ(heard.back(), glm::ivec2(120, 80));
    Window::OnResized().Unsubscribe(sub);
}

TEST_F(RenderTest, AfterAResizeToAnOddSizeTheScaledSceneFillsTheNewWindow)
{
    SceneObject::Create("camera", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        auto& camera = o.AddComponent<Camera>();
        camera.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    });
    MakeBox({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), Flat({1.0f, 0.0f, 0.0f, 1.0f}));
    // Listens during the whole loop and fails the test if a resize is taken for a change of focus.
    const auto blurs = Engine::OnFocusChanged().Subscribe(
        [](bool focused) { ADD_FAILURE() << "a resize changed focus to " << focused; });
    Renderer::Settings().resolutionScale = 0.5f;
    // Draws one frame at the old size first, so that each resize has to replace a scaled picture
    // already in use.
    StepFrames(1);
    // Halving gives 60.5 x 40.5, 38.5 x 49.5 and 0.5 x 0.5. The last would be cut to nothing, yet
    // the window's single pixel still has to show the box.
    for (const glm::ivec2 size : {glm::ivec2(121, 81), glm::ivec2(77, 99), glm::ivec2(1, 1)}) {
        Window::SetSize(size);
        StepFrames(1);
        const Image shot = Renderer::Screenshot();
        ASSERT_EQ(glm::ivec2(shot.width, shot.height), size) << "the picture takes the new size";
        EXPECT_TRUE(Near(Centre(shot), Rgba(255, 0, 0, 255), 8)) << size.x;
        // In a 1 x 1 window the corner is also the centre, which is red, so there is no background
        // to look for.
        if (size.x > 2) {
            EXPECT_EQ(PixelAt(shot, 0, 0), Rgba(0, 0, 255, 255)) << size.x;
            EXPECT_EQ(PixelAt(shot, size.x - 1, size.y - 1), Rgba(0, 0, 255, 255)) << size.x;
        }
    }
    Engine::OnFocusChanged().Unsubscribe(blurs);
}

} // namespace
} // namespace palomir
