// Creatures built from modules: dependency order, lookups, failures and the walker.
#include <gtest/gtest.h>

#include "actors/mobs/BrainlessNpc.h"
#include "actors/modules/BehaviourSystemCentral.h"
#include "actors/modules/BrainlessAnimal.h"
#include "actors/modules/HitboxModule.h"
#include "actors/modules/InteractModule.h"
#include "actors/modules/InteractModuleListener.h"
#include "actors/modules/ModuleController.h"
#include "actors/modules/MovingModule.h"
#include "actors/modules/StatModule.h"
#include "platform/Physics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/collision/BlockbaseColliderSystem.h"
#include "voxel/world/World.h"

#include <stdexcept>

namespace palomir {
namespace {

/// A hit box of its own kind: exact lookups of the hit box must not find it.
class WideHitbox : public HitboxModule {};

/// Two modules that need each other.
class Chicken;
class Egg : public ModuleBase {
public:
    static constexpr const char* TYPE_NAME = "Egg";
    std::vector<ModuleType> RequiredModules() const override;
    std::string ModuleName() const override { return "Egg"; }

protected:
    void OnInit() override {}
};
class Chicken : public ModuleBase {
public:
    static constexpr const char* TYPE_NAME = "Chicken";
    std::vector<ModuleType> RequiredModules() const override { return {ModuleType::Of<Egg>()}; }
    std::string ModuleName() const override { return "Chicken"; }

protected:
    void OnInit() override {}
};
// Defined down here because Egg's class body sees only a forward declaration of Chicken.
std::vector<ModuleType> Egg::RequiredModules() const
{
    return {ModuleType::Of<Chicken>()};
}

/// Counts its calls.
class CountingBehaviour : public BehaviourBase {
public:
    int inits = 0;
    int updates = 0;
    void OnInit() override { ++inits; }
    void OnUpdate() override { ++updates; }
};

class ModuleSystem : public EngineFixture {
protected:
    // Hands over the modules without initialising them, so a test can inspect or break the set
    // before calling InitModules. The scene object owns the controller, and the returned reference
    // lasts as long as that object does.
    ModuleController& Controller(std::vector<std::unique_ptr<ModuleBase>> modules)
    {
        Ref<SceneObject> o = SceneObject::Create("Creature");
        auto& controller = o->AddComponent<ModuleController>();
        controller.modules = std::move(modules);
        return controller;
    }
    template<class... M>
    static std::vector<std::unique_ptr<ModuleBase>> Modules()
    {
        // The fold over the comma operator runs from left to right, so the modules stand in the
        // order of the template arguments. Tests rely on this to put a module before the one it
        // needs.
        std::vector<std::unique_ptr<ModuleBase>> list;
        (list.push_back(std::make_unique<M>()), ...);
        return list;
    }
};

TEST_F(ModuleSystem, RequiredModulesComeFirstAndEachIsInitialisedOnce)
{
    // The walker is listed ahead of the hit box it requires, so initialising in plain list order
    // would not do.
    ModuleController& controller =
        Controller(Modules<palomir::ModuleSystem::MovingModule, HitboxModule, StatModule>());
    controller.InitModules();
    auto* moving = controller.GetModule<palomir::ModuleSystem::MovingModule>();
    auto* hitbox = controller.GetModule<HitboxModule>();
    ASSERT_TRUE(moving && hitbox);
    EXPECT_TRUE(moving->IsInitialized());
    EXPECT_TRUE(hitbox->IsInitialized());
    EXPECT_TRUE(controller.GetModule<StatModule>()->IsInitialized());
    // The walker took the capsule the hit box made, sized and standing on its feet.
    ASSERT_TRUE(moving->characterController);
    // Comparing addresses shows that there is one shared capsule and not two of equal size.
    EXPECT_EQ(moving->characterController.Get(), hitbox->characterController.Get());
    // With its centre at half its height, the capsule's lower end meets the object's origin: a
    // height of 2 puts the centre at 1.
    EXPECT_FLOAT_EQ(hitbox->characterController->Center().y, hitbox->height * 0.5f);
    EXPECT_NE(controller.Owner().GetComponent<BlockbaseColliderSystem>(), nullptr);
    // Only the walker acts each step.
    ASSERT_EQ(controller.UpdatePerformModules().size(), 1u);
    EXPECT_EQ(controller.UpdatePerformModules()[0], moving);
}

TEST_F(ModuleSystem, AMissingOrCircularRequirementStopsInitialisationWithANamedError)
{
    // The module that fails comes first, so StatModule shows what happens to those after it.
    ModuleController& alone = Controller(Modules<InteractModule, StatModule>());
    try {
        alone.InitModules();
        // FAIL returns from the test body, so the checks below run only if InitModules threw.
        FAIL() << "a missing hit box must fail";
    } catch (const std::runtime_error& e) {
        // The message uses the asking module's display name but the type name of the missing one.
        EXPECT_STREQ(e.what(),
                     "Module Interact Module requires module HitboxModule to be present.");
    }
    EXPECT_FALSE(alone.GetModule<StatModule>()->IsInitialized())
        << "later modules stay as they were";

    // Following Chicken to Egg and back to Chicken would not end by itself, so the circle has to
    // be detected and reported.
    ModuleController& circle = Controller(Modules<Chicken, Egg>());
    EXPECT_THROW(circle.InitModules(), std::runtime_error);
    EXPECT_FALSE(circle.GetModule<Chicken>()->IsInitialized());
}

TEST_F(ModuleSystem, ExactLookupsIgnoreSubclassesAndTypedOnesFindThem)
{
    ModuleController& controller = Controller(Modules<WideHitbox, StatModule>());
    // A lookup by typeid compares exact types and passes over WideHitbox, while the template form
    // below accepts a subclass.
    EXPECT_EQ(controller.GetModule(typeid(HitboxModule)), nullptr);
    EXPECT_FALSE(controller.HasModule(typeid(HitboxModule)));
    EXPECT_NE(controller.GetModule<HitboxModule>(), nullptr);
    EXPECT_TRUE(controller.HasModule<HitboxModule>());
    EXPECT_TRUE(controller.HasModules({typeid(WideHitbox), typeid(StatModule)}));
    EXPECT_FALSE(controller.HasModules({typeid(WideHitbox), typeid(InteractModule)}));
    // An empty list asks for nothing, so it is met.
    EXPECT_TRUE(controller.HasModules({}));
    controller.InitModules();
    // Requirements follow the exact lookup, so WideHitbox does not satisfy the walker although
    // GetModule<HitboxModule> finds it.
    EXPECT_THROW(controller.AppendModule(std::make_unique<palomir::ModuleSystem::MovingModule>()),
                 std::runtime_error)
        << "the walker's exact hit box is missing";

    // An appended module is initialised at once but does not act each step.
    ModuleController& plain = Controller(Modules<HitboxModule>());
    plain.InitModules();
    plain.AppendModule(std::make_unique<palomir::ModuleSystem::MovingModule>());
    EXPECT_TRUE(plain.GetModule<palomir::ModuleSystem::MovingModule>()->IsInitialized());
    EXPECT_TRUE(plain.UpdatePerformModules().empty());
}

TEST_F(ModuleSystem, TheHubStartsModulesThenBehavioursAndNoneWhenAModuleFails)
{
    // The first round has a complete creature; the second leaves out the hit box that
    // InteractModule needs, so starting the modules fails.
    for (const bool broken : {false, true}) {
        Ref<SceneObject> o = SceneObject::Create("Creature");
        auto& controller = o->AddComponent<ModuleController>();
        controller.modules =
            broken ? Modules<InteractModule>() : Modules<HitboxModule, InteractModule>();
        auto& hub = o->AddComponent<BehaviourSystemCentral>();
        hub.moduleController = Ref<ModuleController>(controller);
        auto behaviour = std::make_unique<CountingBehaviour>();
        // Taken before the pointer is moved into the hub. Moving a unique_ptr leaves the object
        // where it is, so the reference holds until the creature is destroyed.
        CountingBehaviour& counted = *behaviour;
        hub.behaviours.push_back(std::move(behaviour));
        hub.behaviours.push_back(std::make_unique<BrainlessAnimal>());
        if (broken) {
            // Announced before time advances, because the hub starts the modules, and so reports
            // the failure, during the frames that follow.
            ExpectErrors(1);
        }
        AdvanceSeconds(0.1);
        EXPECT_EQ(counted.inits, broken ? 0 : 1) << broken;
        // A failed module must keep the behaviours from both starting and updating, so both
        // counters stay at 0.
        EXPECT_EQ(counted.updates > 0, !broken) << broken;
        if (!broken) {
            EXPECT_EQ(counted.behaviourSystemCentral, &hub);
            // A tap on the creature reaches the module's event.
            int taps = 0;
            controller.GetModule<InteractModule>()->OnInteract->Subscribe([&] { ++taps; });
            // The test adds no listener itself, so finding one shows that starting the modules put
            // it on the object.
            o->GetComponent<InteractModuleListener>()->Interact();
            EXPECT_EQ(taps, 1);
        }
        // The step lets the destruction finish, so this creature is gone before the next round
        // builds its own.
        o->Destroy();
        StepFrames(1);
    }
}

// These tests need real ground to land on, which the plain engine fixture is not asked to provide.
class ModuleWalkers : public PlayerWorldFixture {};

TEST_F(ModuleWalkers, AWalkerAtItsDestinationFallsStraightDownToTheGroundAndStays)
{
    const glm::vec3 start = Feet() + glm::vec3(2.0f, 3.0f, 0.0f);
    Ref<SceneObject> o = SceneObject::Create("Creature", {}, [&](SceneObject& s) {
        s.GetTransform().SetPosition(start);
        auto& controller = s.AddComponent<ModuleController>();
        controller.modules.push_back(std::make_unique<palomir::ModuleSystem::MovingModule>());
        controller.modules.push_back(std::make_unique<HitboxModule>());
        auto& hub = s.AddComponent<BehaviourSystemCentral>();
        hub.moduleController = Ref<ModuleController>(controller);
    });
    auto* moving =
        o->GetComponent<ModuleController>()->GetModule<palomir::ModuleSystem::MovingModule>();
    // With the destination at the start there is nowhere to walk, so any change in x or z would be
    // drift and the fall is the only movement expected.
    moving->destination = start;
    AdvanceSeconds(3.0);
    const glm::vec3 at = o->GetTransform().Position();
    EXPECT_NEAR(at.x, start.x, 1e-3f);
    EXPECT_NEAR(at.z, start.z, 1e-3f);
    // The walker starts 3 above the player's feet, so the two bounds accept ground from 2 above to
    // 3 below foot level.
    EXPECT_LT(at.y, start.y - 1.0f);
    EXPECT_GT(at.y, start.y - 6.0f) << "it stands on the world";
    EXPECT_TRUE(moving->characterController->IsGrounded());
    // Exactly zero, since a walker at rest must not go on gathering falling speed.
    EXPECT_EQ(moving->VerticalSpeed(), 0.0f);
}

TEST_F(ModuleWalkers, AStandAloneWalkerGoesItsOneWayOnTheGroundAndTakesPushes)
{
    Ref<SceneObject> o = SceneObject::Create("Walker", {}, [&](SceneObject& s) {
        // Starts one unit up and two to the side, so it drops to the ground first and stands clear
        // of the player.
        s.GetTransform().SetPosition(Feet() + glm::vec3(0.0f, 1.0f, 2.0f));
        auto& npc = s.AddComponent<BrainlessNpc>();
        npc.direction = {1.0f, 0.0f, 0.0f};
    });
    BrainlessNpc& npc = *o->GetComponent<BrainlessNpc>();
    const glm::vec3 start = o->GetTransform().Position();
    AdvanceSeconds(2.0);
    const glm::vec3 at = o->GetTransform().Position();
    EXPECT_GT(at.x - start.x, 1.0f) << "it walks along its direction";
    EXPECT_NEAR(at.z, start.z, 0.5f);
    EXPECT_GT(at.y, start.y - 4.0f) << "it stands on the world";
    // Walking must leave the configured direction as it was set.
    EXPECT_EQ(npc.direction, glm::vec3(1.0f, 0.0f, 0.0f));
    // SetVelocity replaces what the walk and gravity left behind, and AddVelocity adds to it: (0,
    // 3, 0) + (1, 0, 0) = (1, 3, 0). No frame runs in between, so the result can be compared
    // exactly.
    npc.SetVelocity({0.0f, 3.0f, 0.0f});
    npc.AddVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(npc.GetVelocity(), glm::vec3(1.0f, 3.0f, 0.0f));
}

} // namespace
} // namespace palomir
