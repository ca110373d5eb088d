// The world's clock, the sky's turn and the clouds' drift.
#include "blocklogic/environment/CloudBehavior.h"
#include "blocklogic/environment/CloudGrid.h"
#include "blocklogic/environment/CloundSystem.h"
#include "blocklogic/environment/DaylightColoring.h"
#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/LunarPhaseSystem.h"
#include "blocklogic/environment/SkyArt.h"
#include "blocklogic/environment/SkyScene.h"
#include "blocklogic/environment/StarGenerator.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace palomir {
namespace {

// The current tick is static in DaytimeSystem and outlives a test, so a test that reads the time
// sets it first through its own clock.
class SkyClock : public EngineFixture {
protected:
    DaytimeSystem& MakeClock()
    {
        Ref<SceneObject> o = SceneObject::Create("Daytime");
        // The reference is used after the local Ref is gone, so the scene object has to outlive
        // that handle.
        return o->AddComponent<DaytimeSystem>();
    }
};

TEST_F(SkyClock, StartTimesBecomeTicksAndTheDayWraps)
{
    DaytimeSystem& clock = MakeClock();
    // A day has 3000 ticks, so 1/24 of it is tick 125 and half of it is tick 1500.
    clock.ForceSetTime(1.0f / 24.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 125);
    clock.ForceSetTime(0.5f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 1500);

    // Setting the full day is not folded to 0: the tick stays at 3000, one past 2999, until a
    // running step wraps it.
    clock.ForceSetTime(1.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 3000);
    // The first argument picks the mode: 1 leaves the tick alone, 0 runs the clock, and 2 reads
    // the device's time.
    clock.Step(1, 1.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 3000) << "a standing clock keeps the end of the day";
    clock.Step(0, 1.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 0) << "3000 -> 3001 -> 0";

    // A running step moves one tick even when zero seconds are passed. From 2999 it reaches 3000,
    // which wraps to 0 at once, while the previous tick keeps 2999 and so shows that a day has
    // ended.
    clock.ForceSetTime(2999.0f / 3000.0f);
    clock.Step(0, 0.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 0);
    EXPECT_EQ(DaytimeSystem::PreiousTickInDay, 2999);
}

TEST_F(SkyClock, TheRealtimeModeFollowsTheLocalClock)
{
    DaytimeSystem& clock = MakeClock();
    // 18:00:00 of the device's day.
    const int64_t local = 20 * 86'400'000LL + 18 * 3'600'000LL;
    // The manual clock is set in UTC, so the local offset is taken off first and the result is the
    // same in every time zone. The 20 whole days drop out; 18 of 24 hours is 0.75 of the day, and
    // 0.75 * 3000 is tick 2250.
    Clock::SetManual(true, local - static_cast<int64_t>(Clock::LocalOffsetSeconds()) * 1000);
    clock.Step(2, 0.0f);
    EXPECT_EQ(DaytimeSystem::TickInDay, 2250);
    EXPECT_FLOAT_EQ(DaytimeSystem::NormalizedDaytime(), 0.75f);
    // Following the device's clock leaves no gap between the two ticks, however far the time
    // jumped to get here.
    EXPECT_EQ(DaytimeSystem::PreiousTickInDay, DaytimeSystem::TickInDay);
}

TEST_F(SkyClock, FreeObjectsArePulledTowardsWhiteByTheirLight)
{
    DaytimeSystem& clock = MakeClock();
    // Both ends of the gradient hold the same grey, so the time set below has no influence on the
    // expected numbers.
    clock.ambientColor = {{0.0f, {0.4f, 0.4f, 0.4f, 1.0f}}, {1.0f, {0.4f, 0.4f, 0.4f, 1.0f}}};
    clock.ForceSetTime(0.3f);
    // At light level 0 only the ambient 0.4 is left as brightness. The colour goes from 0.4
    // towards white by that same share: 0.4 + 0.6 * 0.4 = 0.64, and 0.64 * 255 = 163.2 is stored
    // as 163.
    const auto [dark, darkBrightness] = DaytimeSystem::GetColorByLightLevel(0);
    EXPECT_NEAR(darkBrightness, 0.4f, 1e-6f);
    EXPECT_EQ(dark.x, 163); // 0.64 of 255
    // Full light gives brightness 1 whatever the ambient colour is, so the pull goes all the way
    // to white.
    const auto [lit, litBrightness] = DaytimeSystem::GetColorByLightLevel(15);
    EXPECT_FLOAT_EQ(litBrightness, 1.0f);
    EXPECT_EQ(lit, glm::u8vec4(255));
    EXPECT_FLOAT_EQ(Renderer::Settings().ambient.x, 0.4f) << "the scene's light takes the colour";
}

TEST(SkyTurn, ThePivotLooksAtTheHorizonThenUpThenBackThenDown)
{
    // A quarter of the day is a quarter turn about the x axis, taking +z to +y, then -z, then -y.
    // The x part stays 0 throughout.
    const std::pair<float, glm::vec3> expected[] = {
        {0.0f, {0, 0, 1}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, -1}}, {0.75f, {0, -1, 0}}};
    for (const auto& [time, direction] : expected) {
        const glm::vec3 d = LunarPhaseSystem::TargetDirection(time);
        // The distance is compared with a tolerance because the sine and cosine of a quarter turn
        // do not come out as exact zeros in floats.
        EXPECT_NEAR(glm::distance(d, direction), 0.0f, 1e-5f) << time;
    }
}

TEST(SkyDay, TheSunAndTheLightKeepTheClocksHours)
{
    // The hours the rule panel shows (24 x the part of the day) and the real-clock mode's.
    struct Case {
        float hour;
        // The sine of the sun's height, equal to -cos(360 degrees * hour / 24): 01:00 gives -cos
        // 15 = -0.9659 and 15:00 gives -cos 225 = 0.7071.
        float elevation;
        // True where the light is above nine tenths of noon's. At 06:00 and 18:00 the sun is on
        // the horizon and the light has to be below that mark.
        bool daylight;
    };
    const Case cases[] = {
        {0.0f, -1.0f, false},     {1.0f, -0.9659f, false}, {6.0f, 0.0f, false},
        {12.0f, 1.0f, true},      {15.0f, 0.7071f, true},  {18.0f, 0.0f, false},
        {21.0f, -0.7071f, false},
    };
    const std::vector<DaytimeSystem::GradientKey> light = SkyArt::AmbientGradient();
    // The mean of red, green and blue, read straight from the gradient, so no clock or scene is
    // needed.
    const auto brightness = [&light](float t) {
        const glm::vec4 c = DaytimeSystem::Evaluate(light, t);
        return (c.x + c.y + c.z) / 3.0f;
    };
    const float noon = brightness(SkyArt::NOON);
    for (const Case& c : cases) {
        const float t = c.hour / 24.0f;
        EXPECT_NEAR(SkyArt::SunElevation(t), c.elevation, 1e-3f) << c.hour;
        EXPECT_EQ(brightness(t) > 0.9f * noon, c.daylight) << c.hour;
    }
    EXPECT_LT(brightness(1.0f / 24.0f), 0.7f) << "the rule's default start, 01:00, is night";
}

TEST_F(SkyClock, TheSunStandsOverheadAtNoonAndTheMoonAtMidnight)
{
    // The names looked up below are the ones Build gives its objects; renaming one of them there
    // makes the lookup here fail.
    SkyScene::Build(nullptr, {});
    SceneObject* sky = SceneManager::Find("Sky");
    ASSERT_NE(sky, nullptr);
    SceneObject* center = sky->FindChild("LunarPhaseSystem")->FindChild("Center");
    ASSERT_NE(center, nullptr);
    SceneObject* orbit = center->FindChild("Orbit");
    ASSERT_NE(orbit, nullptr);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const std::pair<float, float> heights[] = {{0.0f, -1.0f}, {0.25f, 0.0f}, {0.5f, 1.0f}};
    for (const auto& [time, height] : heights) {
        // Where the pivot turns to at that time, turning about the x axis from the start.
        const float angle = glm::radians(-360.0f * time);
        // The pivot is turned by hand, without running the sky's own update. Sun and Moon hang
        // below it, so their world positions follow.
        center->GetTransform().SetRotation(glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f)));
        // Normalised, the direction does not depend on the orbit's radius, and its dot product
        // with up is the sine of the height: -1 below, 0 on the horizon, 1 overhead.
        const glm::vec3 toSun = glm::normalize(orbit->FindChild("Sun")->GetTransform().Position() -
                                               center->GetTransform().Position());
        const glm::vec3 toMoon =
            glm::normalize(orbit->FindChild("Moon")->GetTransform().Position() -
                           center->GetTransform().Position());
        EXPECT_NEAR(glm::dot(toSun, up), height, 1e-4f) << time;
        EXPECT_NEAR(glm::dot(toMoon, up), -height, 1e-4f) << time;
        // Ties the visible sun to the formula the daylight hours are tested with, so that the sky
        // and the light cannot drift apart unnoticed.
        EXPECT_NEAR(glm::dot(toSun, up), SkyArt::SunElevation(time), 1e-4f) << time;
    }
}

class Clouds : public EngineFixture {
protected:
    CloudBehavior& CloudAt(glm::vec3 position, Ref<SceneObject> centre)
    {
        Ref<SceneObject> o = SceneObject::Create("Cloud");
        o->GetTransform().SetPosition(position);
        auto& cloud = o->AddComponent<CloudBehavior>();
        // The wrap measures a cloud's distance from this object, so it is set before the first
        // Drift.
        cloud.skyCoord = centre;
        return cloud;
    }
};

TEST_F(Clouds, ACloudWrapsToTheOppositeSideOfTheDisc)
{
    Ref<SceneObject> centre = SceneObject::Create("Dome");
    DaytimeSystem::TickInDay = DaytimeSystem::PreiousTickInDay = 10;
    // At z 198 the half chord of a disc of radius 330 is 264, since 264² + 198² = 330². An x of
    // 264.5 is just past that edge, and the cloud reappears 10 inside the opposite one: -264 + 10
    // = -254.
    CloudBehavior& cloud = CloudAt({264.5f, 0.0f, 198.0f}, centre);
    cloud.Drift(1.0f / 60.0f);
    EXPECT_NEAR(cloud.maxXdistance, 264.0f, 1e-3f);
    EXPECT_NEAR(cloud.GetTransform().Position().x, -254.0f, 1e-3f);
}

TEST_F(Clouds, ACloudFarOutOnBothAxesComesBackIntoTheDisc)
{
    Ref<SceneObject> centre = SceneObject::Create("Dome");
    // With z at -1000 the squared radius less z squared is negative, and a half chord taken as its
    // square root would be NaN. Both axes have to come back without passing through that.
    CloudBehavior& cloud = CloudAt({1000.0f, 0.0f, -1000.0f}, centre);
    // Coming back may take several drifts, one axis after the other; three have to be enough.
    for (int i = 0; i < 3; ++i) {
        cloud.Drift(1.0f / 60.0f);
    }
    const glm::vec3 p = cloud.GetTransform().Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_LE(std::abs(p.x), CloudBehavior::DISC_RADIUS);
    EXPECT_LE(std::abs(p.z), CloudBehavior::DISC_RADIUS);
}

TEST_F(Clouds, TheVoxelLayerIsTiledAndPlacedAroundThePlayer)
{
    Ref<SceneObject> o = SceneObject::Create("CloundSystem");
    auto& layer = o->AddComponent<CloundSystem>();
    // The layer places its tiles during a frame, so nothing can be read from it before one has
    // run.
    StepFrames(1);
    EXPECT_EQ(layer.Offset(), glm::ivec3(-32, 0, -32));
    std::set<std::pair<int, int>> keys;
    for (const auto& [key, tile] : layer.Tiles()) {
        keys.insert(key);
    }
    std::set<std::pair<int, int>> expected;
    // Four tiles of 16 make a pattern 64 wide, and an offset of -32 centres it. Keys are places
    // within the pattern, from 0 to 48, not world positions.
    for (int x : {0, 16, 32, 48}) {
        for (int z : {0, 16, 32, 48}) {
            expected.insert({x, z});
        }
    }
    EXPECT_EQ(keys, expected);
    // Coordinates wrap at the pattern's width: -32 + 64 = 32.
    EXPECT_EQ(layer.CloudTileCoordFromFloat(-32.0f), 32.0f);
    for (int i = 0; i < 4; ++i) {
        // Each input is 4 above a multiple of 16 and loses that remainder: 68 becomes 64 and 84
        // becomes 80.
        EXPECT_EQ(CloundSystem::RoundToCloud(100.0f - 32.0f + 16.0f * static_cast<float>(i)),
                  64.0f + 16.0f * static_cast<float>(i));
    }
}

// Given a range, FaceMesh builds only the cells inside it but asks the whole grid about their
// neighbours, so no inner walls arise where two tiles meet.
TEST(CloudGridMesh, OnlyFacesTowardsEmptyCellsAreBuilt)
{
    CloudGrid grid(2, 1, 1);
    grid.Set({0, 0, 0}, true);
    grid.Set({1, 0, 0}, true);
    // Two touching cells: 12 faces less the 2 between them, 4 corners each.
    EXPECT_EQ(grid.FaceMesh()->VertexCount(), 10 * 4);
    // A tile of one cell still hides the face towards its neighbour in the other tile.
    EXPECT_EQ(grid.FaceMesh({0, 0, 0}, {1, 1, 1})->VertexCount(), 5 * 4);
    // A cell at the edge of the grid always shows its outward face.
    CloudGrid single(1, 1, 1);
    single.Set({0, 0, 0}, true);
    EXPECT_EQ(single.FaceMesh()->VertexCount(), 6 * 4);
}

TEST(StarField, StarsLieOnTheSphere)
{
    // A fixed seed scatters the same 200 stars on each run, so a failure can be repeated.
    Random::Global().Seed(3);
    for (const glm::vec3& star : StarGenerator::ScatterOnSphere(200)) {
        EXPECT_NEAR(glm::length(star), StarGenerator::RADIUS, 0.05f);
    }
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST(DaylightTint, LightLevelsAndRenewalsFollowTheTable)
{
    EXPECT_EQ(DaylightColoring::TintLevel({10, 0}), 15);
    EXPECT_EQ(DaylightColoring::TintLevel({}), 3);
    EXPECT_EQ(DaylightColoring::TintLevel({1}), 7);
    // The waits go in steps, and a step already counts at its bound: 99 still waits 0.3, while 100
    // waits 1.
    EXPECT_FLOAT_EQ(DaylightColoring::WaitAt(99.0f), 0.3f);
    EXPECT_FLOAT_EQ(DaylightColoring::WaitAt(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(DaylightColoring::WaitAt(400.0f), 3.0f);
}

class DaylightCopies : public EngineFixture {};

TEST_F(DaylightCopies, RenderersSharingAMaterialEachGetTheirOwnTintedCopy)
{
    auto shared = Material::Create(Shader::Find("Standard"));
    auto seeThrough = Material::Create(Shader::Find("Standard"));
    // An alpha of 0.5 is what makes this material see-through; otherwise it is made just like the
    // shared one.
    seeThrough->SetColor("uColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    Ref<SceneObject> root = SceneObject::Create("Figure");
    // Two parts with two slots each make four slots over two materials. Only the two opaque slots
    // are collected.
    for (int i = 0; i < 2; ++i) {
        SceneObject::Create("Part", root, [&](SceneObject& o) {
            o.AddComponent<MeshRenderer>().materials = {shared, seeThrough};
        });
    }
    auto& tint = root->AddComponent<DaylightColoring>();
    tint.CollectRenderers();
    ASSERT_EQ(tint.materials.size(), 2u) << "the see-through slots are never tinted";
    // Parts can stand in different light, so a common copy would give both the tint of whichever
    // was written last. The original stays out of the list as well, or other objects using it
    // would change colour.
    EXPECT_NE(tint.materials[0], tint.materials[1]);
    EXPECT_NE(tint.materials[0], shared);
    tint.CollectRenderers();
    EXPECT_EQ(tint.materials.size(), 2u) << "a second call finds the copies of the first";
}

} // namespace
} // namespace palomir
