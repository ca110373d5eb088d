#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace palomir {

// The world is made when the first collider or body asks for it, and freed at shut-down, once
// the scene has gone.
void InstallPhysicsModule()
{
    Engine::AddModule(
        "physics", [](std::string*) { return true; }, [] { PhysicsWorld::Release(); });
    Engine::AddPhaseHook(FramePhase::Physics, [] { PhysicsWorld::Step(Clock::DeltaTime()); });
}

} // namespace palomir
