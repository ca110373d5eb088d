/*
 * Checks that the mount catalogues, the clip choice of a mount model and the player's riding agree
 * with one another. The catalogue tests compare loaded data, the clip test steps a single horse
 * through several speeds, and the riding tests press keys in a built world and read how far the
 * feet moved. Riding goes through Ride, which stores the product id before it mounts, so the mount
 * that appears is the one asked for. Distances come from WalkForward, used on foot and mounted
 * alike so that the two results compare.
 */
#include <gtest/gtest.h>

#include "actors/animation/CharacterAnimationSet.h"
#include "actors/animation/CharacterAnimator.h"
#include "actors/camera/CameraSystem.h"
#include "actors/mounts/MountCatalogue.h"
#include "actors/mounts/MountModel.h"
#include "actors/player/Player.h"
#include "metagame/mounts/MountDefine.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

// Product ids as stored by SetMountingModelId. They are separate from the string mountID: product
// 3 yields the model whose mountID is "horse".
constexpr int HORSE = 3;
constexpr int OWL = 5;
constexpr int DRAGON = 6;

TEST(MountCatalogue, EveryShopMountHasAModelAndTheDefaultIsAFreeGroundMount)
{
    const auto shop =
        MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    int ground = 0;
    int flying = 0;
    for (const auto& mount : shop->shopMountModels) {
        // The sold entry and the model are joined by mountID. The assert ends the test on a
        // missing model, before the null pointer would be read for its gravity.
        const auto* info = MountCatalogue::Info(mount->mountID);
        ASSERT_NE(info, nullptr) << mount->mountID;
        EXPECT_EQ(info->gravity, mount->gravity) << mount->mountID << ": the same kind as sold";
        // Negative gravity counts as a ground mount and exactly zero as a flying one. A positive
        // value would land in neither count.
        ground += info->gravity < 0.0f ? 1 : 0;
        flying += info->gravity == 0.0f ? 1 : 0;
    }
    EXPECT_GE(ground + flying, 6);
    EXPECT_GT(ground, 0);
    EXPECT_GT(flying, 0);
    const ShopMountInfo* standard = shop->FindMountInfo(MountDefine::DEFAULT_MOUNT);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->price, 0);
    EXPECT_TRUE(standard->IsGround());
}

TEST(MountCatalogue, TheRiderSitsWhateverTheMountDoes)
{
    const auto rider = MountCatalogue::RiderOverride();
    const auto seated = CharacterAnimationSet::Default()->animations.at(AnimationType::Ridding);
    for (const AnimationType type :
         {AnimationType::Idle, AnimationType::Walk, AnimationType::Run, AnimationType::Jump}) {
        // The count is asserted first because at() throws for a type the override lacks.
        ASSERT_EQ(rider->animations.count(type), 1u);
        EXPECT_EQ(rider->animations.at(type).front().clip, seated.front().clip);
    }
}

class MountClips : public EngineFixture {};

TEST_F(MountClips, ARiderSpeedPlaysGallopWalkAndThenIdleEachOnce)
{
    Ref<SceneObject> horse = SceneObject::Instantiate(*MountCatalogue::Find("horse"));
    MountModel& mount = *horse->GetComponent<MountModel>();
    const auto clipOf = [&](AnimationType type) {
        return mount.mountAnim->animations.at(type).front().clip;
    };
    // The speeds 30 and 5 fall on either side of the change from gallop to walk; the exact
    // threshold is not pinned here.
    mount.SetSpeed(30.0f);
    EXPECT_EQ(mount.PlayingClip(), clipOf(AnimationType::Run));
    mount.SetSpeed(5.0f);
    EXPECT_EQ(mount.PlayingClip(), clipOf(AnimationType::Walk));
    StepFrames(5);
    ClipLayer& base = mount.clipPlayer->Layer(0);
    // A restarted clip would be back near zero, below the time reached after five frames, while
    // one left running is a frame further on.
    const float walked = base.Current()->Time();
    mount.SetSpeed(5.0f);
    StepFrames(1);
    EXPECT_GT(base.Current()->Time(), walked) << "a second walk call does not start it again";
    mount.SetSpeed(0.0f);
    EXPECT_EQ(mount.PlayingClip(), clipOf(AnimationType::Idle)) << "at once after moving";
}

class Riding : public PlayerWorldFixture {
protected:
    // The two frames give the mount time to appear before a test reads CurrentMount or the feet.
    void Ride(int productId)
    {
        Player::SetMountingModelId(productId);
        ThePlayer().ToggleMouting(true);
        StepFrames(2);
    }
    // Returns the straight ground distance between start and end, not a speed. Height is left out,
    // so being lifted by a step or a saddle adds nothing. The key is released before the last two
    // frames, so the stop is included.
    float WalkForward(double seconds)
    {
        const glm::vec3 start = Feet();
        Input::Inject(InputEvent::KeyDown(Key::W));
        AdvanceSeconds(seconds);
        Input::Inject(InputEvent::KeyUp(Key::W));
        StepFrames(2);
        const glm::vec3 end = Feet();
        return glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    }
};

TEST_F(Riding, TheChosenMountIsTheHorseAndItIsFasterThanWalking)
{
    // A choice left in the preferences would hide the default, so the key is removed before the
    // first read.
    Prefs::DeleteKey("MountingModelId");
    EXPECT_EQ(Player::MountingModelId(), HORSE) << "a fresh install rides the horse";
    const float walked = WalkForward(1.0);
    Ride(HORSE);
    MountModel* horse = ThePlayer().CurrentMount();
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->mountID, "horse");
    EXPECT_EQ(ThePlayer().figure->Parent(), horse->seat.Get()) << "the body sits on the seat";
    // The margin is relative to the walk measured above: 4 units on foot would ask for more than
    // 5.2 on the horse.
    const float ridden = WalkForward(1.0);
    EXPECT_GT(ridden, walked * 1.3f) << "walked " << walked << ", rode " << ridden;
    EXPECT_EQ(ThePlayer().animator->PlayingTransition().clip->Name(), "Ridding")
        << "the rider sits while the horse walks";

    ThePlayer().ToggleMouting(false);
    StepFrames(1);
    EXPECT_EQ(ThePlayer().CurrentMount(), nullptr);
    EXPECT_EQ(ThePlayer().figure->Parent(), playerObject.Get());
}

TEST_F(Riding, AFlyingMountFliesAndAGroundMountIsLeftWhenFlyingStarts)
{
    Ride(OWL);
    ASSERT_NE(ThePlayer().CurrentMount(), nullptr);
    EXPECT_TRUE(ThePlayer().IsFlyingByAnything());
    const float startY = Feet().y;
    Input::Inject(InputEvent::KeyDown(Key::Space));
    AdvanceSeconds(1.0);
    Input::Inject(InputEvent::KeyUp(Key::Space));
    EXPECT_GT(Feet().y, startY + 2.0f) << "the owl climbs";

    // The owl is left first, so the horse is mounted from the ground state and SetFlying alone can
    // account for its loss.
    ThePlayer().ToggleMouting(false);
    Ride(HORSE);
    ThePlayer().SetFlying(true);
    StepFrames(3);
    EXPECT_EQ(ThePlayer().CurrentMount(), nullptr) << "a horse does not fly";
}

TEST_F(Riding, TheViewRidesWithTheRiderAndAWallNeverPullsItIntoTheMount)
{
    CameraSystem& cameras = *CameraSystem::Instance();
    cameras.SwitchPOV(); // the third-person view
    cameras.SetRotation(0.0f, 0.0f);
    // Measured from the figure and not the feet, because mounting lifts the figure onto the seat;
    // the same expected height then holds on foot and mounted.
    const auto eyesAboveTheFigure = [&] {
        return cameras.firstCam->GetTransform().Position().y -
               ThePlayer().figure->GetTransform().Position().y;
    };
    EXPECT_NEAR(eyesAboveTheFigure(), CameraSystem::EYE_HEIGHT, 0.01f);
    // A wall across the way back, its face one to two units behind the feet, above the head.
    const glm::ivec3 wall = Cell(Feet() - glm::vec3(0.0f, 0.0f, 2.0f));
    for (int x = -3; x <= 3; ++x) {
        for (int y = 0; y <= 5; ++y) {
            const glm::ivec3 cell = wall + glm::ivec3(x, y, 0);
            World::GetBlockChunk(cell)->EditBlock(glm::vec3(cell), STONE_ID, 0, true, true);
        }
    }
    AdvanceSeconds(1.0);
    EXPECT_TRUE(cameras.IsShowingTPS()) << "walking, the view pulled in stays behind the player";
    // Local z is negative behind the player, so a value nearer zero means the view was pulled in
    // further.
    const float pulledIn = cameras.thirdCam->GetTransform().LocalPosition().z;
    EXPECT_TRUE(pulledIn > -2.2f && pulledIn < -1.0f) << pulledIn;

    Ride(DRAGON);
    EXPECT_NEAR(eyesAboveTheFigure(), CameraSystem::EYE_HEIGHT, 0.01f) << "the eyes go up too";
    // The wall has not changed since the check on foot, so the switch away from the third-person
    // view comes from the mount.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(cameras.IsShowingTPS()) << "as near, the view would be inside the dragon";

    ThePlayer().ToggleMouting(false);
    AdvanceSeconds(1.0);
    EXPECT_NEAR(eyesAboveTheFigure(), CameraSystem::EYE_HEIGHT, 0.01f);
    EXPECT_TRUE(cameras.IsShowingTPS());
}

} // namespace
} // namespace palomir
