// Objects of the world that answer a tap themselves.
#pragma once

namespace palomir {

/// A tappable object (an animal): the camera's tap ray gives it `Interact` when it is nearer
/// than the targeted block. Found on the hit collider's object or one of its parents.
class IInteractable {
public:
    /// The physics layer of tappable objects' colliders, which the tap ray looks for.
    static constexpr int INTERACT_LAYER = 11;

    virtual ~IInteractable() = default;
    virtual void Interact() = 0;
    /// A long press on the object; nothing calls it yet, and the animals do nothing.
    virtual void OnHoldOn() = 0;

protected:
    IInteractable() = default;
    IInteractable(const IInteractable&) = default;
    IInteractable& operator=(const IInteractable&) = default;
};

} // namespace palomir
