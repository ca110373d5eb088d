// Floors that push, slide, stop, forbid jumping, start a hint and send the player home, stood on
// by the real player.
#include "tests/blocklogic/support/LogicWorld.h"

#include "blocklogic/progress/ProgressHolder.h"
#include "community/hint/HintButton.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"

namespace palomir {
namespace {

class Floors : public LogicWorld {
protected:
    /// Lays a floor block in the ground one cell ahead (+z) and walks onto it: a floor hears a
    /// character arrive, not a block appear under it.
    void StandOn(const char* floor, int facing = 0)
    {
        under = FeetCell() + glm::ivec3(0, -1, 1);
        Put(under, IdOf(floor), facing);
        CameraSystem::Instance()->SetRotation(0.0f, 0.0f);
        Input::Inject(InputEvent::KeyDown(Key::W));
        const glm::vec3 from = Feet();
        // Until on the floor, or sent away by it.
        for (int i = 0; i < 100 && FeetCell().z != under.z && glm::distance(Feet(), from) < 2.0f;
             ++i) {
            AdvanceSeconds(0.02);
        }
        Input::Inject(InputEvent::KeyUp(Key::W));
        AdvanceSeconds(0.1);
    }
    glm::ivec3 under{0};
};

TEST_F(Floors, AForceFloorPushesAlongItsFacing)
{
    const glm::vec3 start = Feet();
    StandOn("Force Floor", 1); // its +z turned to +x
    EXPECT_GT(Module().externalForces.x, 0.5f) << "pushed toward +x";
    EXPECT_LT(std::abs(Module().externalForces.z), Module().externalForces.x);
    AdvanceSeconds(0.3);
    EXPECT_GT(Feet().x - start.x, 0.5f) << "carried along +x";
}

TEST_F(Floors, AStopFloorEndsEveryPush)
{
    StandOn("Stop Floor");
    Module().AddVelocity({4.0f, 0.0f, 0.0f});
    AdvanceSeconds(0.05);
    EXPECT_FALSE(Module().IsSliding);
    EXPECT_NEAR(glm::length(Module().externalForces), 0.0f, 1e-4f);
}

TEST_F(Floors, ASlideFloorKeepsAPushGoingWhereStoneSoonStopsIt)
{
    // The same small push on stone and on ice, fifteen physics steps later; small, so that the
    // character stays on the one cell of ice.
    constexpr float PUSH = 1.0f;
    const auto pushLeft = [&](const char* floor) {
        StandOn(floor);
        Module().AddVelocity({0.0f, 0.0f, PUSH});
        AdvanceSeconds(0.3);
        return Module().externalForces.z;
    };
    const float onStone = pushLeft("Stone");
    const float onIce = pushLeft("Slide Floor");
    EXPECT_EQ(World::GetBlockId(FeetCell() + glm::ivec3(0, -1, 0)), IdOf("Slide Floor"));
    EXPECT_GT(onIce, 0.6f * PUSH) << "momentum kept, losing 2 % a step";
    EXPECT_LT(onStone, 0.45f * PUSH) << "losing 7 % a step";
}

TEST_F(Floors, AHintFloorStartsThePlayersHintOnlyWhereACourseShowsTheButton)
{
    Ref<SceneObject> hud = SceneObject::Create("Hint");
    HintButton& button = hud->AddComponent<HintButton>();
    button.countDownText = Ref<UiText>(SceneObject::Create("Seconds", hud)->AddComponent<UiText>());
    button.price = SceneObject::Create("Price", hud);
    button.coinPrice = SceneObject::Create("Coins", button.price);
    button.adPrice = SceneObject::Create("Ad", button.price);
    StepFrames(1);
    StandOn("Hint Floor");
    EXPECT_FALSE(button.IsCounting()) << "no course registered, so the button is hidden";

    ProgressHolder::OnProgressReady().Raise();
    StepFrames(1);
    StandOn("Stone");
    StandOn("Hint Floor");
    EXPECT_TRUE(button.IsCounting()) << "free, on stepping onto the floor";
    hud->Destroy();
}

TEST_F(Floors, NoJumpStartsFromANoJumpFloor)
{
    StandOn("No-Jump Floor");
    const float y = Feet().y;
    Input::Inject(InputEvent::KeyDown(Key::Space));
    AdvanceSeconds(0.3);
    Input::Inject(InputEvent::KeyUp(Key::Space));
    EXPECT_NEAR(Feet().y, y, 0.05f) << "the jump never started";

    StandOn("Stone");
    Input::Inject(InputEvent::KeyDown(Key::Space));
    AdvanceSeconds(0.15);
    Input::Inject(InputEvent::KeyUp(Key::Space));
    EXPECT_GT(Feet().y, y + 0.2f) << "from stone it does";
}

TEST_F(Floors, ASpawnPadSendsThePlayerHome)
{
    const glm::vec3 home = WorldState::SpawnPoint();
    ASSERT_GT(glm::distance(home, Feet()), 3.0f) << "the test needs the player away from home";
    StandOn("Spawn Pad");
    AdvanceSeconds(0.5);

    EXPECT_LT(glm::distance(glm::vec2(Feet().x, Feet().z), glm::vec2(home.x, home.z)), 0.5f);
    EXPECT_EQ(World::GetBlockId(under), IdOf("Spawn Pad"));
}

} // namespace
} // namespace palomir
