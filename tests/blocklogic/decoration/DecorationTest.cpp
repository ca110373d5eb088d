/*
 * Checks three decoration behaviours: turning an offset with its block, hiding a screen's picture
 * by camera position, and moving aquarium fish at random intervals. The first is plain arithmetic
 * and needs no engine. The screen is checked by direct calls with chosen camera positions, while
 * the aquarium runs on simulated time and is judged by its move counter and the fishes' positions.
 */
#include "blocklogic/decoration/DecorationPlacement.h"
#include "blocklogic/decoration/FishTankBehaviour.h"
#include "blocklogic/decoration/VisualOff.h"

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(DecorationPlacement, AnOffsetTurnsWithTheCellAboutItsCentre)
{
    // Measured from the cell centre this offset is -0.38 along z. Facing 2 reverses it, giving 9.5
    // + 0.38 = 9.88. Facing 1 turns it onto x, giving 3.5 - 0.38 = 3.12, and facing 3 gives 3.88.
    // Height never changes.
    const glm::vec3 authored{0.5f, 0.5f, 0.12f};
    DecorationPlacement cell{{3, 7, 9}, 0};
    ExpectNear(cell.TurnedOffset(authored), {3.5f, 7.5f, 9.12f}, "facing 0");
    cell.facing = 2;
    ExpectNear(cell.TurnedOffset(authored), {3.5f, 7.5f, 9.88f}, "facing 2");
    cell.facing = 1;
    ExpectNear(cell.TurnedOffset(authored), {3.12f, 7.5f, 9.5f}, "facing 1");
    cell.facing = 3;
    ExpectNear(cell.TurnedOffset(authored), {3.88f, 7.5f, 9.5f}, "facing 3");
}

using Decorations = EngineFixture;

TEST_F(Decorations, AScreenShowsOnlyWhileItsForwardPointsAwayFromTheCamera)
{
    Ref<SceneObject> picture;
    Ref<SceneObject> screen = SceneObject::Create("Screen", {}, [&](SceneObject& o) {
        // The picture is a child of its own, so hiding it leaves the object that carries the
        // component active and able to show it again.
        picture = SceneObject::Create("Picture", Ref(o));
        o.AddComponent<VisualOff>().container = picture;
    });
    // Check compares the screen's forward with the direction from camera to screen. At 59° the dot
    // product is 0.515 and the picture shows; at 61° it is 0.485 and the picture is hidden.
    auto& off = *screen->GetComponent<VisualOff>();
    struct Case {
        const char* name;
        glm::vec3 camera;
        bool shown;
    };
    // The screen looks along +z; 60° off its axis gives a dot product of 0.5.
    const Case cases[] = {
        {"straight behind the forward", {0, 0, -5}, true},
        {"59° off", {-std::sin(glm::radians(59.0f)), 0, -std::cos(glm::radians(59.0f))}, true},
        {"61° off", {-std::sin(glm::radians(61.0f)), 0, -std::cos(glm::radians(61.0f))}, false},
        {"the other side", {0, 0, 5}, false},
    };
    for (const Case& c : cases) {
        off.Check(c.camera);
        EXPECT_EQ(picture->ActiveSelf(), c.shown) << c.name;
    }
    // The camera sits at the screen's own position, so the direction has length zero and cannot be
    // normalised. The result must be 0 and not NaN.
    off.Check({0, 0, 0});
    EXPECT_FLOAT_EQ(off.currentDot, 0.0f) << "a camera on the screen sees no direction";
}

TEST_F(Decorations, AnAquariumMovesOneFishEveryOneToFiveSeconds)
{
    // A fixed seed makes waits and picks repeat from run to run. The last check relies on it,
    // since random picks could leave one fish out.
    Random::Global().Seed(7);
    std::vector<Ref<SceneObject>> fishes;
    Ref<SceneObject> tank = SceneObject::Create("Tank", {}, [&](SceneObject& o) {
        auto& behaviour = o.AddComponent<FishTankBehaviour>();
        for (int k = 0; k < 3; ++k) {
            fishes.push_back(SceneObject::Create("Fish", Ref(o)));
            fishes.back()->GetTransform().SetLocalPosition({0.5f, 0.5f, 0.5f});
        }
        behaviour.fishes = fishes;
    });
    const auto& behaviour = *tank->GetComponent<FishTankBehaviour>();
    EXPECT_EQ(behaviour.MoveCount(), 1) << "one move at once";
    AdvanceSeconds(0.99);
    EXPECT_EQ(behaviour.MoveCount(), 1) << "no wait is shorter than 1 s";
    AdvanceSeconds(60.0);
    // In 60 seconds, waits of 5 s give at least 60 / 5 = 12 further moves and waits of 1 s at most
    // 60.
    EXPECT_GE(behaviour.MoveCount(), 1 + 12) << "no wait is longer than 5 s";
    EXPECT_LE(behaviour.MoveCount(), 1 + 60);
    int moved = 0;
    for (const Ref<SceneObject>& fish : fishes) {
        const glm::vec3 p = fish->GetTransform().LocalPosition();
        // The comparison adds 1 for a fish that has left its starting point, however often it was
        // moved.
        moved += p != glm::vec3(0.5f);
        for (int axis = 0; axis < 3; ++axis) {
            // The small slack allows for rounding when a move ends exactly on the border of the
            // swimming space.
            EXPECT_GE(p[axis], FishTankBehaviour::SWIM_MIN[axis] - 1e-4f);
            EXPECT_LE(p[axis], FishTankBehaviour::SWIM_MAX[axis] + 1e-4f);
        }
    }
    EXPECT_EQ(moved, 3) << "each fish gets picked in a minute";
}

} // namespace
} // namespace palomir
