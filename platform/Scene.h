// Scenes: trees of scene objects with transforms and components.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class SceneObject;
class Collider;
struct Collision;

/// Position, rotation and scale relative to the parent. Left-handed: x right, y up, z forward.
/// Euler angles are degrees, applied z, then x, then y, and read back in 0..360.
class Transform {
public:
    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat r);
    void SetLocalScale(glm::vec3 s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns so that forward points at `target`. Looking along zero keeps the rotation.
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    SceneObject& Owner() const { return *owner; }
    /// Rises each time the world matrix may have changed; renderers and physics compare it.
    uint64_t Version() const;

private:
    friend class SceneObject;
    void Touch();

    SceneObject* owner = nullptr;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 world{1.0f};
    mutable uint64_t worldVersion = 0;
    mutable uint64_t builtVersion = ~0ull;
    uint64_t version = 1;
};

/// Degrees to a rotation and back, applying z, then x, then y.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

/// A behaviour attached to a scene object. The engine calls its callbacks in this order: create
/// (at the object's first activation, inside that call, after its builder has set its fields),
/// enable (inside the activating call), start (before its first frame), then each frame and
/// physics step while its object is active and it is enabled; disable and destroy at the end.
/// Inactive objects stay callable. Keep no raw pointer to another object past the current call:
/// hold a `Ref`.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component. Refused (logged, no handle) while the object
    /// is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Destroys this component at the end of the frame.
    void Destroy();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The window gained (true) or lost focus; the application paused (true) or resumed.
    virtual void OnFocus(bool focused) {}
    virtual void OnPause(bool paused) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class SceneObject;
    friend class SceneRuntime;
    friend class SceneRuntimeAccess;

    SceneObject* owner = nullptr;
    size_t runtimeIndex = 0;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool live = false; // enable called and disable not yet
    bool doomed = false;
};

/// A node of a scene: a name, a transform, components and children. The scene owns it; hold a
/// `Ref<SceneObject>`. Destruction happens at the end of the frame; destroying twice is harmless.
class SceneObject final : public Object {
public:
    /// Makes an object under `parent` (a root of the current scene when empty). `build` runs
    /// first, to add components and set their fields; then the object activates.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {},
                                   const std::function<void(SceneObject&)>& build = {});
    /// A template is a function that builds an object.
    using Template = std::function<void(SceneObject&)>;
    static Ref<SceneObject> Instantiate(const Template& templ, Ref<SceneObject> parent = {},
                                        std::string name = {});

    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// A bit in 0..31 that cameras and physics masks select by.
    int Layer() const { return layer; }
    void SetLayer(int l, bool includeChildren = false);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }

    SceneObject* Parent() const { return parent; }
    void SetParent(Ref<SceneObject> newParent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The first descendant (depth first) with this name, or nullptr.
    SceneObject* FindChild(std::string_view childName) const;

    template<class T, class... A>
    T& AddComponent(A&&... args)
    {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template<class T>
    T* GetComponent() const
    {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->doomed) {
                return t;
            }
        }
        return nullptr;
    }
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children) {
            if (includeInactive || child->activeSelf) {
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template<class T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->parent) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    /// Calls `visit` with each of this object's own components, in the order they were added,
    /// without collecting them first.
    template<class F>
    void VisitComponents(F&& visit) const
    {
        for (const auto& c : components) {
            if (!c->doomed) {
                visit(*c);
            }
        }
    }
    /// This object's own components of type T, in the order they were added.
    template<class T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->doomed) {
                out.push_back(t);
            }
        }
    }
    template<class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->doomed) {
                out.push_back(t);
            }
        }
        for (const auto& child : children) {
            if (includeInactive || child->activeSelf) {
                child->GetComponentsInChildren(out, includeInactive);
            }
        }
    }
    int ComponentCount() const { return static_cast<int>(components.size()); }

    /// Destroys the object and its children at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return doomed; }
    /// Keeps this root object when the scene changes. Only roots survive a scene change.
    void KeepAcrossScenes();
    bool KeptAcrossScenes() const { return persistent; }

private:
    friend class SceneRuntime;
    friend class SceneRuntimeAccess;
    friend class Transform;
    friend class Component;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void Activate();
    void Deactivate();

    std::string name;
    std::string tag;
    Transform transform;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool building = false;
    bool doomed = false;
    bool persistent = false;
};

/// Scenes are functions that build their objects, listed by name.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    /// Changes scene at the end of the frame: the old scene goes, with its disable and destroy
    /// callbacks, before the new one is built. Unknown names are logged and ignored.
    static void Load(std::string_view name);
    static const std::string& Current();
    /// Raised after a scene has been built, with its name.
    static Event<const std::string&>& OnSceneLoaded();

    /// Root objects now, in creation order.
    static std::vector<SceneObject*> Roots();
    /// The first active object with this name, anywhere, or nullptr.
    static SceneObject* Find(std::string_view name);
    /// The first component of this type on an active object, or nullptr.
    template<class T>
    static T* FindComponent()
    {
        for (SceneObject* root : Roots()) {
            if (root->ActiveSelf()) {
                if (auto* t = root->GetComponentInChildren<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
};

/// The engine's side of scenes: runs callbacks at their frame points. Main thread only.
class SceneRuntime {
public:
    static void RunStartAndFrame();
    static void RunLateFrame();
    static void RunPhysicsStep();
    static void RaiseFocus(bool focused);
    static void RaisePause(bool paused);
    /// Destroys what was destroyed during the frame, then changes scene if one was asked for.
    static void EndFrame();
    /// Destroys everything, persistent roots too.
    static void Clear();
    static int LiveObjectCount();

    /// For physics: deliver contact callbacks to every enabled component of an object.
    static void SendCollision(SceneObject& target, int phase, const Collision& collision);
    static void SendTrigger(SceneObject& target, int phase, Collider& other);
};

} // namespace palomir
