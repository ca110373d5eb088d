// Fades, disables or lets the pointer through a whole branch of the UI at once.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Applies to its object and everything under it. Groups nest: alphas multiply, and a branch
/// is interactable or blocks the pointer only if every group above it (up to one that ignores
/// its parents) says so. A branch that does not block the pointer is invisible to hit tests;
/// one that is not interactable still blocks, but its controls do not react.
class FadeGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    bool BlocksPointer() const { return blocksPointer; }
    void SetBlocksPointer(bool on) { blocksPointer = on; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoresParentGroups(bool on) { ignoreParentGroups = on; }

    /// The combined alpha, interactable and blocking state at an object.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksPointerAt(const SceneObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;
};

} // namespace palomir
