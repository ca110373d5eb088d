// Base of scene-independent managers with one static instance.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

/// The first `T` created becomes `Instance()`, its root object is kept across scene changes,
/// and then `OnAwake` runs. A later `T` created while that one lives hides and destroys its
/// own object at creation and runs nothing else. Once the instance is destroyed, the next `T`
/// created takes its place. Main thread only.
template<class T>
class Singleton : public Component {
public:
    /// The live instance, or an empty `Ref`.
    static Ref<T> Instance() { return instance; }

protected:
    /// The manager's own initialisation, once it is the instance.
    virtual void OnAwake() {}

    void OnCreate() override
    {
        if (instance) {
            Owner().SetActive(false);
            Owner().Destroy();
            return;
        }
        instance = Ref<T>(static_cast<T*>(this));
        SceneObject* root = &Owner();
        while (root->Parent()) {
            root = root->Parent();
        }
        root->KeepAcrossScenes();
        OnAwake();
    }

private:
    // Only `T` itself derives from its own base.
    Singleton() = default;
    friend T;

    static inline Ref<T> instance;
};

} // namespace palomir
