/*
 * These tests cover two effects, a blob shadow under a character and a particle system, first by
 * their state and then by the pixels they draw. The state tests step frames and read the disc or
 * the count of live particles; the drawing tests look straight down and read the centre pixel. The
 * ground probe and the renderer settings are shared between tests, so what a test changes there
 * has to be put back.
 */
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class BlobShadowTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // The probe is static and would otherwise still answer for later tests.
        BlobShadow::SetGroundProbe({});
        EngineFixture::TearDown();
    }
};

// Needs a disc that already exists, with uColor set as a vec4; std::get throws if it holds another
// type.
float DiscAlpha(const BlobShadow& shadow)
{
    const auto* renderer = shadow.Disc()->GetComponent<MeshRenderer>();
    return std::get<glm::vec4>(*renderer->materials[0]->Get("uColor")).w;
}

TEST_F(BlobShadowTest, TheDiscLiesOnTheGroundAndFadesAsItsCharacterRises)
{
    // Flat ground at y = 10 for a start at or above it, and none for one below.
    BlobShadow::SetGroundProbe([](glm::vec3 from, float maxDrop) -> std::optional<float> {
        return from.y >= 10.0f ? std::optional<float>(10.0f) : std::nullopt;
    });
    BlobShadow* shadow = nullptr;
    auto character = SceneObject::Create("character", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition({4800.0f, 10.0f, 4800.0f});
        shadow = &o.AddComponent<BlobShadow>();
        shadow->opacity = 0.5f;
        shadow->fadeHeight = 4.0f;
    });
    StepFrames(1);
    ASSERT_TRUE(shadow->Disc());
    EXPECT_NEAR(shadow->Disc()->GetTransform().Position().y, 10.0f, 0.05f);
    EXPECT_FLOAT_EQ(DiscAlpha(*shadow), 0.5f);
    const float fullSize = shadow->Disc()->GetTransform().LocalScale().x;

    character->GetTransform().SetPosition({4803.0f, 12.0f, 4800.0f});
    StepFrames(1);
    EXPECT_FLOAT_EQ(shadow->Disc()->GetTransform().Position().x, 4803.0f);
    EXPECT_NEAR(shadow->Disc()->GetTransform().Position().y, 10.0f, 0.05f);
    // Two units up with a fade height of 4 leaves half the opacity: 0.5 * (1 - 2 / 4) = 0.25.
    EXPECT_FLOAT_EQ(DiscAlpha(*shadow), 0.25f);
    EXPECT_LT(shadow->Disc()->GetTransform().LocalScale().x, fullSize);

    character->GetTransform().SetPosition({4803.0f, 15.0f, 4800.0f});
    StepFrames(1);
    // At 5 units, past the fade height, the disc is switched off but still exists.
    EXPECT_FALSE(shadow->Disc()->ActiveSelf()) << "too high to cast one";
}

TEST_F(BlobShadowTest, WithoutGroundBelowThereIsNoShadowAndItGoesWithItsCharacter)
{
    BlobShadow::SetGroundProbe([](glm::vec3, float) { return std::optional<float>(); });
    BlobShadow* shadow = nullptr;
    auto character = SceneObject::Create(
        "character", {}, [&](SceneObject& o) { shadow = &o.AddComponent<BlobShadow>(); });
    StepFrames(1);
    EXPECT_FALSE(shadow->Disc());

    // An empty probe is not the same as one that finds nothing: once it is cleared, the disc
    // appears.
    BlobShadow::SetGroundProbe({});
    StepFrames(1);
    ASSERT_TRUE(shadow->Disc());
    const Ref<SceneObject> disc = shadow->Disc();
    character->Destroy();
    StepFrames(1);
    // The Ref does not keep the disc alive; it turns false once the disc is destroyed along with
    // its character.
    EXPECT_FALSE(disc);
}

TEST_F(BlobShadowTest, WithShadowsTurnedOffNoDiscIsDrawnUntilTheyAreBack)
{
    BlobShadow* shadow = nullptr;
    SceneObject::Create("character", {},
                        [&](SceneObject& o) { shadow = &o.AddComponent<BlobShadow>(); });
    Renderer::Settings().shadows = false;
    StepFrames(1);
    // Either no disc at all or an inactive one will do here.
    EXPECT_FALSE(shadow->Disc() && shadow->Disc()->ActiveSelf());
    Renderer::Settings().shadows = true;
    StepFrames(1);
    ASSERT_TRUE(shadow->Disc());
    EXPECT_TRUE(shadow->Disc()->ActiveSelf());
}

class ParticleSystemTest : public EngineFixture {
protected:
    void TearDown() override
    {
        Renderer::Settings().particleShare = 1.0f;
        EngineFixture::TearDown();
    }
};

TEST_F(ParticleSystemTest, AThinnerEffectsShareEmitsLessButKeepsBurstsWhole)
{
    ParticleSystem* system = nullptr;
    SceneObject::Create("snow", {}, [&](SceneObject& o) {
        system = &o.AddComponent<ParticleSystem>();
        system->rate = 40.0f;
        system->lifetime = {5.0f, 5.0f};
    });
    Renderer::Settings().particleShare = 0.25f;
    AdvanceSeconds(1.0);
    // 40 a second * 0.25 for one second gives 10. With lives of 5 seconds none has died yet, so
    // the count equals what was emitted.
    EXPECT_NEAR(system->AliveCount(), 10, 1);
    system->Emit(6);
    // The burst adds its full 6; scaled by the share it would add only one or two.
    EXPECT_NEAR(system->AliveCount(), 16, 1);
}

TEST_F(ParticleSystemTest, ParticlesAreEmittedAtTheRateAndDieAtTheEndOfTheirLives)
{
    ParticleSystem* system = nullptr;
    SceneObject::Create("sparks", {}, [&](SceneObject& o) {
        system = &o.AddComponent<ParticleSystem>();
        system->rate = 30.0f;
        system->lifetime = {1.0f, 1.0f};
        system->duration = 0.5f;
        system->looping = false;
    });
    AdvanceSeconds(0.45);
    // 30 * 0.45 = 13.5, and at the end of the duration 30 * 0.5 = 15. The last particle is born by
    // 0.5 s and dies by 1.5 s, before the final check at 1.7 s.
    EXPECT_NEAR(system->AliveCount(), 13, 1);
    AdvanceSeconds(0.15);
    EXPECT_FALSE(system->IsPlaying()) << "a system that does not loop ends with its duration";
    EXPECT_NEAR(system->AliveCount(), 15, 1);
    AdvanceSeconds(1.1);
    EXPECT_EQ(system->AliveCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsRespectTheLimitAndStoppingCanClear)
{
    ParticleSystem* system = nullptr;
    SceneObject::Create("crumbs", {}, [&](SceneObject& o) {
        system = &o.AddComponent<ParticleSystem>();
        system->playOnStart = false;
        system->maxParticles = 8;
    });
    StepFrames(1);
    system->Emit(12);
    // Only 8 of the 12 fit under maxParticles; the rest are dropped.
    EXPECT_EQ(system->AliveCount(), 8);
    StepFrames(1);
    EXPECT_EQ(system->AliveCount(), 8) << "a system that is not playing emits only bursts";
    system->Stop(true);
    // Passing true clears at once, with no frame in between.
    EXPECT_EQ(system->AliveCount(), 0);
}

class EffectsDrawingTest : public DrawingFixture {
protected:
    // Places the camera 4 units above the spot and pitches it 90 degrees down, over black, so that
    // whatever lies at the spot fills the centre pixel.
    Camera& LookDown(glm::vec3 at)
    {
        Camera* made = nullptr;
        SceneObject::Create("camera", {}, [&](SceneObject& o) {
            o.GetTransform().SetPosition(at + glm::vec3(0, 4, 0));
            o.GetTransform().SetEulerAngles({90, 0, 0});
            made = &o.AddComponent<Camera>();
            made->fieldOfView = 40.0f;
            made->target = Texture::CreateRenderTarget(WIDTH, HEIGHT);
            made->clearColor = {0, 0, 0, 1};
        });
        return *made;
    }
    static glm::ivec4 Centre(Camera& camera)
    {
        camera.Render();
        const Image image = camera.target->ReadPixels();
        const uint8_t* p = image.At(WIDTH / 2, HEIGHT / 2);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(EffectsDrawingTest, ACharacterStandsOnADarkerPatchOfGround)
{
    const glm::vec3 spot(4800.0f, 20.0f, 4800.0f);
    SceneObject::Create("ground", {}, [&](SceneObject& o) {
        // The box is one unit thick, so lowering its centre by half a unit puts its top exactly at
        // the spot.
        o.GetTransform().SetPosition(spot - glm::vec3(0, 0.5f, 0));
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box({20, 1, 20});
        auto material = Material::Create(Shader::Find("Standard"));
        material->SetFloat("uShading", 0.0f);
        r.materials = {material};
    });
    Camera& camera = LookDown(spot);
    // Taken before the character exists, so that the shadow is the only difference between the two
    // readings.
    const glm::ivec4 bare = Centre(camera);
    SceneObject::Create("character", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(spot);
        o.AddComponent<BlobShadow>();
    });
    StepFrames(1);
    const glm::ivec4 shaded = Centre(camera);
    EXPECT_EQ(bare, glm::ivec4(255, 255, 255, 255));
    EXPECT_LT(shaded.x, 200);
    EXPECT_GT(shaded.x, 60) << "a soft shadow, not a hole";
}

TEST_F(EffectsDrawingTest, SpritesFaceTheCameraWhereTheyWereEmittedFarFromTheOrigin)
{
    // Near 4800 neighbouring floats lie about 0.0005 apart, so positions handled carelessly would
    // show up as misplaced sprites.
    const glm::vec3 spot(4800.0f, 20.0f, 4800.0f);
    Camera& camera = LookDown(spot);
    ParticleSystem* system = nullptr;
    auto emitter = SceneObject::Create("snow", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(spot);
        system = &o.AddComponent<ParticleSystem>();
        system->playOnStart = false;
        system->speed = {0.0f, 0.0f};
        system->size = {1.0f, 1.0f};
        system->lifetime = {10.0f, 10.0f};
        system->startColor = system->endColor = {1, 1, 1, 1};
    });
    StepFrames(1);
    system->Emit(1);
    // The emitter moves away after the burst. The particle has no speed and must stay where it was
    // born, under the camera, not follow the emitter.
    emitter->GetTransform().SetPosition(spot + glm::vec3(30, 0, 0));
    StepFrames(1);
    EXPECT_EQ(Centre(camera), glm::ivec4(255, 255, 255, 255));
}

TEST_F(EffectsDrawingTest, ABurstThatThinsOutKeepsDrawing)
{
    const glm::vec3 spot(4800.0f, 20.0f, 4800.0f);
    Camera& camera = LookDown(spot);
    ParticleSystem* system = nullptr;
    SceneObject::Create("crumbs", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(spot);
        system = &o.AddComponent<ParticleSystem>();
        system->playOnStart = false;
        system->speed = {0.0f, 0.0f};
        system->size = {1.0f, 1.0f};
        system->startColor = system->endColor = {1, 1, 1, 1};
    });
    StepFrames(1);
    // The lifetime is read at emission, so changing it between the bursts gives six lasting
    // particles and six that soon die.
    system->lifetime = {10.0f, 10.0f};
    system->Emit(6);
    system->lifetime = {0.1f, 0.1f};
    system->Emit(6);
    StepFrames(1);
    // Drawing all twelve first matters: only then can the later draw, with six left, meet index
    // data made for more.
    camera.Render();
    StepFrames(30);
    ASSERT_EQ(system->AliveCount(), 6) << "the short-lived crumbs died";
    // The fixture fails on the error a stale index list would log.
    camera.Render();
}

} // namespace
} // namespace palomir
