// How the walkers that move their own capsule see a block ahead and turn to their heading.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

class CharacterController;
class Transform;

namespace Steering {

/// A block stands within half a unit of the capsule's side, along `velocity`: a walker hops it.
bool BlockAhead(const Transform& transform, const CharacterController& capsule, glm::vec3 velocity);
/// Turns the transform about y toward `heading`, a share of the way each call: the whole way in
/// a tenth of a second.
void TurnTowards(Transform& transform, glm::vec3 heading, float dt);

} // namespace Steering

} // namespace palomir
